// The item editor in add and edit mode: the type and parameter lists, the
// value field, the choosers behind "..." by parameter kind, and what Save,
// Cancel and the title bar's OK leave in the caller's item.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "dialogs/editor_state.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/scripted_questions.h"
#include "locale/program_settings.h"
#include "menus/definitions.h"
#include "menus/menu_file.h"
#include "menus/ui/item_editor.h"
#include "test_support.h"

using namespace zl;
using zl::ui::ItemEditor;
using Mode = zl::ui::ItemEditor::Mode;

namespace {

// Four templates, listed by display name in this order: #cmd with a Name text slot, a FILE Program
// slot, an ICON slot and Parameters; #fld with a FOLDER slot; #doc with a single FILE slot;
// #separator with no slots.
const TemplateSet& Templates() {
  static const TemplateSet set = ParseDefinitions(
      "#cmd;Program;#NAME;Name;#PATH;Program:FILE;#ICON;Icon:ICON;#PARAM;Parameters\n"
      "#fld;Folder;#NAME;Name;#PATH;Folder:FOLDER\n"
      "#doc;Document;#PATH;Document:FILE\n"
      "#separator;Separator\n");
  return set;
}

MenuItem Item(const char16_t* line) {
  // Dereferences the result directly, so each line given must yield an item.
  return *ReadMenuLine(line, Templates());
}

// These helpers find the editor's widgets by object name, so renaming a widget in the editor
// breaks them.
QComboBox* Types(ItemEditor& e) { return e.findChild<QComboBox*>("typeList"); }
QComboBox* Parameters(ItemEditor& e) { return e.findChild<QComboBox*>("parameterList"); }
QLineEdit* Value(ItemEditor& e) { return e.findChild<QLineEdit*>("value"); }
QPushButton* Choose(ItemEditor& e) { return e.findChild<QPushButton*>("choose"); }

QStringList Entries(QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

}  // namespace

// Qt Test runs init before each private slot and cleanup after it.
class ItemEditorTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TempDevice> device_;
  std::unique_ptr<ui::ScriptedQuestions> questions_;

 private slots:
  void init() {
    device_ = std::make_unique<test::TempDevice>();
    questions_ = std::make_unique<ui::ScriptedQuestions>();
    Switches().simple = 0;
    Editor().fileDialogFolder = u"\\Windows\\";
    Editor().dpiX = Editor().dpiY = 96;
  }
  void cleanup() {
    // Fails the test if the editor asked a question no script answered, or left a scripted answer
    // unused.
    QVERIFY2(questions_->Unexpected().isEmpty(), qPrintable(questions_->Unexpected().join("; ")));
    QCOMPARE(questions_->Pending(), std::size_t{0});
    questions_.reset();
    device_.reset();
  }

  void addModeOffersEveryTypeWithTheFirstChosen() {
    MenuItem target = Item(u"#fld #NAME(old)");
    ItemEditor editor(nullptr, Mode::Add, &target, Templates());
    QCOMPARE(editor.windowTitle(), QString("Add"));
    // Add mode clears the caller's item as soon as the editor is built, before any Save.
    QVERIFY(target.key.empty());  // add mode clears the caller's item
    QCOMPARE(Entries(Types(editor)), QStringList({"Program", "Folder", "Document", "Separator"}));
    QVERIFY(Types(editor)->isEnabled());
    QCOMPARE(Types(editor)->currentIndex(), 0);
    QCOMPARE(Entries(Parameters(editor)), QStringList({"Name", "Program", "Icon", "Parameters"}));
    QVERIFY(!Choose(editor)->isEnabled());  // Name is text
    QCOMPARE(editor.findChild<QLabel*>("typeHeading")->text(), QString("Select menu item"));
    QCOMPARE(editor.findChild<QLabel*>("parameterHeading")->text(), QString("Select parameter"));
    QCOMPARE(editor.findChild<QLabel*>("valueHeading")->text(), QString("Enter parameter"));

    // Values stay in their slots while another parameter is picked.
    Value(editor)->setText("Notes");
    // Each parameter shows its own slot's value, so PATH starts empty. "..." is enabled because
    // Program is a FILE kind.
    Parameters(editor)->setCurrentIndex(1);
    QVERIFY(Value(editor)->text().isEmpty());
    QVERIFY(Choose(editor)->isEnabled());
    QTest::keyClicks(Value(editor), "\\Windows\\notes.exe");
    Parameters(editor)->setCurrentIndex(0);
    QCOMPARE(Value(editor)->text(), QString("Notes"));

    // Touching the type list starts the chosen type afresh.
    Types(editor)->showPopup();
    // Opening and closing the popup counts as touching the list even though the index stays the
    // same, and it empties the working copy's slots.
    Types(editor)->hidePopup();
    QCOMPARE(Value(editor)->text(), QString());
    QVERIFY(editor.WorkingCopy().values[0].empty());
    // Separator has no slots, so both the parameter list and the value field are disabled.
    Types(editor)->setCurrentIndex(3);  // no parameters
    QVERIFY(!Parameters(editor)->isEnabled());
    QVERIFY(!Value(editor)->isEnabled());
    Types(editor)->setCurrentIndex(1);
    Value(editor)->setText("Docs");
    // Save copies the working copy into the caller's item, including the key of the type now
    // chosen, #fld.
    editor.findChild<QPushButton*>("save")->click();
    QVERIFY(editor.Saved());
    QCOMPARE(target.key, Text(u"#fld"));
    QCOMPARE(target.values[0], Text(u"Docs"));
  }

  void editModeFixesTheTypeAndOnlySaveStores() {
    const MenuItem original = Item(u"#cmd #NAME(Notes) #PATH(\\Windows\\notes.exe)");
    // Each of the four ways out gets a fresh copy of the item. Only Save changes it; the others
    // must leave it equal to the original.
    for (const char* closer : {"cancel", "doneButton", "escape", "save"}) {
      MenuItem target = original;
      ItemEditor editor(nullptr, Mode::Edit, &target, Templates());
      editor.show();
      QCOMPARE(editor.windowTitle(), QString("Edit"));
      QCOMPARE(Entries(Types(editor)), QStringList({"Program"}));
      QVERIFY(!Types(editor)->isEnabled());
      QCOMPARE(Value(editor)->text(), QString("Notes"));
      Value(editor)->setText("Memo");
      // Escape is sent to the value field rather than clicking a button.
      if (QString(closer) == "escape") {
        QTest::keyClick(Value(editor), Qt::Key_Escape);
      } else {
        editor.findChild<QPushButton*>(closer)->click();
      }
      QVERIFY(!editor.isVisible());
      const bool saved = QString(closer) == "save";
      QCOMPARE(editor.Saved(), saved);
      QCOMPARE(target.values[0], Text(saved ? u"Memo" : u"Notes"));
      if (!saved) QVERIFY(target == original);
    }
  }

  // A value that would make the item's line longer than a menu line holds
  // is refused at Save, with how many characters fit in it; the dialog
  // stays open with everything typed, showing that value. An item read
  // whole from a long line saves unchanged.
  void valuesTooLongForTheLineAreRefused() {
    struct Case {
      const char* name;
      std::u16string line;
      int shown;       // parameter shown at Save
      int slot;        // the slot given the new value, -1: none
      QString value;
      QString refusal;  // empty: saved
      int named;        // parameter shown afterwards
    };
    // The 250-character name makes the line as read longer than a menu line holds.
    const std::u16string longLine = u"#cmd #NAME(" + std::u16string(250, u'n') + u") #PATH(\\Windows\\p.exe)";
    // %1 is filled with the room left for the value at fault. The line without the name is 37
    // characters, so 222 fit.
    const QString tooLong = "This value makes the menu line too long: at most %1 characters fit here.";
    // In the third case the parameter shown is Parameters (index 3), which is empty, so the
    // refusal names NAME, the longest value, and switches to it. In the last case, changing PATH
    // makes the line composed again, so the long name is measured and named.
    const Case cases[] = {
        // "#cmd  #NAME(...)  #PATH(\Windows\p.exe) " leaves 259 - 37 for the name.
        {"a long name", u"#cmd #NAME(a) #PATH(\\Windows\\p.exe)", 0, 0, QString(250, 'x'), tooLong.arg(222), 0},
        {"a name that just fits", u"#cmd #NAME(a) #PATH(\\Windows\\p.exe)", 0, 0, QString(222, 'x'), {}, 0},
        {"the value shown is empty: the longest is named", u"#cmd #NAME(a) #PATH(\\Windows\\p.exe)", 3, 0,
         QString(250, 'x'), tooLong.arg(222), 0},
        {"a long line read whole, unchanged", longLine, 1, -1, {}, {}, 1},
        {"a long line read whole, another value changed", longLine, 1, 1, "\\Windows\\q.exe", tooLong.arg(222), 0},
    };
    for (const Case& c : cases) {
      // Clearing per case keeps earlier questions from counting.
      questions_->Clear();
      const MenuItem original = Item(c.line.c_str());
      MenuItem target = original;
      ItemEditor editor(nullptr, Mode::Edit, &target, Templates());
      editor.show();
      // A slot of -1 leaves every value as it was read.
      if (c.slot >= 0) {
        Parameters(editor)->setCurrentIndex(c.slot);
        Value(editor)->setText(c.value);
      }
      Parameters(editor)->setCurrentIndex(c.shown);
      // A refusal must raise exactly one message, answered OK in advance; cleanup fails if that
      // answer goes unused.
      if (!c.refusal.isEmpty()) questions_->AnswerMessage(ui::kAnswerOk);
      editor.findChild<QPushButton*>("save")->click();
      QVERIFY2(editor.Saved() == c.refusal.isEmpty(), c.name);
      QVERIFY2(editor.isVisible() == !c.refusal.isEmpty(), c.name);
      if (c.refusal.isEmpty()) {
        QVERIFY2(questions_->Asked().isEmpty(), c.name);
        // With nothing changed, the saved line is the read line character for character, not a
        // recomposed one.
        if (c.slot < 0) QVERIFY2(target == original && target.line == c.line, c.name);
        // Every saved line either fits the limit or is kept as it was read.
        QVERIFY2(target.line.size() <= MenuItem::kLineLimit || KeptAsRead(target), c.name);
        continue;
      }
      QVERIFY2(questions_->Asked().size() == 1, c.name);
      QVERIFY2(questions_->Asked()[0].text == c.refusal, qPrintable(questions_->Asked()[0].text));
      QVERIFY2(target == original, c.name);
      // After a refusal, the list shows the slot at fault and the field shows its working value,
      // while the typed value stays in its own slot.
      QVERIFY2(Parameters(editor)->currentIndex() == c.named, c.name);
      QVERIFY2(Value(editor)->text() ==
                   QString::fromStdU16String(editor.WorkingCopy().values[static_cast<std::size_t>(c.named)]),
               c.name);
      QVERIFY2(editor.WorkingCopy().values[static_cast<std::size_t>(c.slot)] == c.value.toStdU16String(), c.name);
    }
  }

  void rawLineCanOnlyBeKept() {
    // No template has the key "#unknown", so the item is a raw line. Every control is disabled,
    // and Save keeps the line unchanged.
    MenuItem target = Item(u"#unknown thing");
    ItemEditor editor(nullptr, Mode::Edit, &target, Templates());
    QVERIFY(!Types(editor)->isEnabled());
    QVERIFY(!Parameters(editor)->isEnabled());
    QVERIFY(!Value(editor)->isEnabled());
    QVERIFY(!Choose(editor)->isEnabled());
    editor.RunCommand(ItemEditor::kSave);
    QCOMPARE(target.line, Text(u"#unknown thing"));
  }

  void noTargetSavesNothing() {
    // Without an item to edit, RunItemEditor returns false and asks nothing.
    QVERIFY(!ui::RunItemEditor(nullptr, Mode::Edit, nullptr, Templates()));
    QVERIFY(questions_->Asked().isEmpty());
  }

  void choosersFollowTheParameterKind() {
    struct Case {
      const char* name;
      const char16_t* line;
      int slot;
      std::uint32_t simple;
      std::function<void(ui::ScriptedQuestions&)> script;
      QString value;
      bool folderChoice;  // of the file dialog asked, when one is
    };
    // A #cmd FILE slot goes to the shortcut chooser unless simple mode is on, and "Other..." falls
    // through to the file dialog. The #doc FILE slot and the #fld FOLDER slot go straight to the
    // file dialog, the folder as a folder choice. An icon is stored as file, "?" and index, so
    // shell.dll with 12 gives "\Windows\shell.dll?12". Cancelling any chooser keeps the old value.
    const Case cases[] = {
        {"program file through the shortcut chooser", u"#cmd #NAME(N)", 1, 0,
         [](auto& q) { q.AnswerShortcuts({"\\Windows\\Start Menu\\Notes.lnk"}); },
         "\\Windows\\Start Menu\\Notes.lnk", false},
        {"shortcut chooser cancelled", u"#cmd #PATH(\\old.exe)", 1, 0, [](auto& q) { q.CancelShortcuts(); },
         "\\old.exe", false},
        {"Other... leads to the file dialog", u"#cmd", 1, 0,
         [](auto& q) {
           q.AnswerShortcutsOther();
           q.AnswerFile("\\Windows\\calc.exe");
         },
         "\\Windows\\calc.exe", false},
        {"simple: the file dialog at once", u"#cmd", 1, 1, [](auto& q) { q.AnswerFile("\\Windows\\a.exe"); },
         "\\Windows\\a.exe", false},
        {"file of another type: the file dialog", u"#doc", 0, 0,
         [](auto& q) { q.AnswerFile("\\My Documents\\a.txt"); }, "\\My Documents\\a.txt", false},
        {"file dialog cancelled", u"#doc #PATH(\\x)", 0, 0, [](auto& q) { q.CancelFile(); }, "\\x", false},
        {"folder", u"#fld", 1, 0, [](auto& q) { q.AnswerFile("\\My Documents"); }, "\\My Documents", true},
        {"icon", u"#cmd", 2, 0, [](auto& q) { q.AnswerIcon("\\Windows\\shell.dll", 12); },
         "\\Windows\\shell.dll?12", false},
        {"icon cancelled", u"#cmd #ICON(?3)", 2, 0, [](auto& q) { q.CancelIcon(); }, "?3", false},
    };
    for (const Case& c : cases) {
      questions_->Clear();
      // init resets this switch to 0 before the next test.
      Switches().simple = c.simple;
      // Answers are scripted before the click, because the chooser runs inside it.
      c.script(*questions_);
      MenuItem target = Item(c.line);
      ItemEditor editor(nullptr, Mode::Edit, &target, Templates());
      Parameters(editor)->setCurrentIndex(c.slot);
      QVERIFY2(Choose(editor)->isEnabled(), c.name);
      Choose(editor)->click();
      QVERIFY2(questions_->Pending() == 0, c.name);
      QVERIFY2(Value(editor)->text() == c.value, c.name);
      QVERIFY2(editor.WorkingCopy().values[static_cast<std::size_t>(c.slot)] == c.value.toStdU16String(), c.name);
      // Every file dialog must require an existing entry, use the *.* filter and start in the
      // folder init set. The shortcut chooser must allow only one choice.
      for (const auto& asked : questions_->Asked()) {
        if (asked.kind == ui::QuestionKind::File) {
          QVERIFY2(asked.request.folderChoice == c.folderChoice, c.name);
          QVERIFY(asked.request.mustExist);
          QCOMPARE(asked.request.filter, Text(u"*.*"));
          QCOMPARE(asked.request.startFolder, Text(u"\\Windows\\"));
        }
        if (asked.kind == ui::QuestionKind::Shortcuts) QVERIFY(!asked.several);
      }
    }
  }

  void layoutKeysAndNames() {
    for (int dpi : {96, 192}) {
      Editor().dpiX = Editor().dpiY = dpi;
      MenuItem target;
      ItemEditor editor(nullptr, Mode::Add, &target, Templates());
      editor.resize(ui::ScaledX(240), ui::ScaledY(320));
      editor.show();
      QVERIFY(QTest::qWaitForWindowExposed(&editor));
      // u is 16 pixels scaled by dpi/96 and rounded: 16 at 96 dpi and 32 at 192. The gap (2 * dpi
      // + 48) / 96 is 2 at 96 dpi and 4 at 192.
      const int u = (16 * dpi + 48) / 96;
      QCOMPARE(Types(editor)->y() - editor.findChild<QLabel*>("typeHeading")->y(), u + (2 * dpi + 48) / 96);
      // At 96 dpi the first distance is 16 + 2 = 18 pixels, and this one is 24 + 16 + 2 = 42.
      QCOMPARE(Parameters(editor)->y() - Types(editor)->y(), u * 3 / 2 + u + (2 * dpi + 48) / 96);
      QCOMPARE(Value(editor)->height(), u * 3 / 2);
      QCOMPARE(Choose(editor)->x(), Value(editor)->geometry().right() + 1 + (2 * dpi + 48) / 96);
      QVERIFY(editor.findChild<QPushButton*>("save")->y() > Value(editor)->geometry().bottom());
      // Every widget that can take focus must carry an accessible name; the object name is
      // reported on failure.
      for (QWidget* w : editor.findChildren<QWidget*>()) {
        if (w->focusPolicy() != Qt::NoFocus) QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
      }
      // Focus starts on the type list and Tab moves through parameter and value in that order.
      QVERIFY(Types(editor)->hasFocus());
      QTest::keyClick(&editor, Qt::Key_Tab);
      QVERIFY(Parameters(editor)->hasFocus());
      QTest::keyClick(&editor, Qt::Key_Tab);
      QVERIFY(Value(editor)->hasFocus());
    }
    Editor().dpiX = Editor().dpiY = 96;
  }

  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    // Skipped unless ZL_SCREENSHOTS names a folder; the file name carries the dpi it was taken at.
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    MenuItem target = Item(u"#cmd #NAME(Notes) #PATH(\\Windows\\notes.exe)");
    ItemEditor editor(nullptr, Mode::Edit, &target, Templates());
    editor.resize(ui::ScaledX(240), ui::ScaledY(320));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Parameters(editor)->setCurrentIndex(1);
    QTest::qWait(100);
    QVERIFY(editor.grab().save(dir + QString("/item_editor_%1.png").arg(Editor().dpiX)));
  }
};

// Generates main for this class. The .moc include after it supplies the meta-object code that
// Q_OBJECT needs for a class defined in a .cpp file.
QTEST_MAIN(ItemEditorTest)
#include "item_editor_test.moc"
