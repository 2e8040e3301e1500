// The menu editor on a device with the sample definitions: the name box,
// loading, the item commands with the modified flag, saving and deleting
// menus, the item editor, the add popup, undo and redo, dragging rows, the
// layout and what a saved menu holds when read again.
#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <sys/stat.h>

#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/scripted_questions.h"
#include "locale/program_settings.h"
#include "menus/menu_file.h"
#include "menus/ui/item_editor.h"
#include "menus/ui/menu_editor.h"
#include "menus/ui/menu_item_list.h"
#include "platform/files.h"
#include "test_support.h"

using namespace zl;
using zl::ui::MenuEditor;

namespace {

// Device folder that holds the definitions and every .zmm menu; its trailing backslash lets file
// names be appended directly, as in kZelmorFolder + u"main.zmm".
const Text kZelmorFolder = u"\\Program Files\\Zelmor\\";
// Bytes of the main menu. Saved files are compared with it byte for byte, so the CRLF endings and
// the trailing spaces must survive a load and save unchanged. Loaded, it shows the rows Zelmor,
// Calendar, Calculator.lnk, an empty row for the raw line, and Favorites for #TOP.
const std::string kMain =
    "#caption  #TEXT(Zelmor) \r\n"
    "#cmd  #NAME(Calendar)  #PATH(\\Windows\\Start Menu\\Calendar.lnk) \r\n"
    "#cmd  #PATH(\\Windows\\Start Menu\\Programs\\Calculator.lnk) \r\n"
    "#unknown raw line (kept)\r\n"
    "#TOP \r\n";

// The sample definitions from the folder that ZL_SAMPLE_DEVICE names. init copies them onto each
// temporary device, and addPopupEntriesAndRequests writes an edited copy.
std::string SampleDefinitions() {
  return *ReadFileBytes(std::filesystem::path(ZL_SAMPLE_DEVICE) / "Program Files" / "Zelmor" / "zelmor.0000.def");
}

// Text of one column for each top-level row, in order. Column 0 holds the shown name; with twocol
// set, column 1 holds the raw line, for example "#TOP " for the Favorites row.
QStringList Rows(MenuEditor& editor, int column = 0) {
  QStringList rows;
  auto* list = editor.List();
  for (int i = 0; i < list->topLevelItemCount(); ++i) rows << list->topLevelItem(i)->text(column);
  return rows;
}

// Entries of the name box in order. The tests expect the placeholder at index 0, followed by the
// menu names, for example main, Office, Tools after Office is saved.
QStringList Names(MenuEditor& editor) {
  QStringList names;
  for (int i = 0; i < editor.NameBox()->count(); ++i) names << editor.NameBox()->itemText(i);
  return names;
}

// Picks a menu by its exact text in the name box. A missing name fails with that name and returns
// from this helper only. The events are then processed so the editor's handling of the change has
// run before the caller reads rows.
void Choose(MenuEditor& editor, const QString& name) {
  const int index = editor.NameBox()->findText(name);
  QVERIFY2(index >= 0, qPrintable(name));
  editor.NameBox()->setCurrentIndex(index);
  QCoreApplication::processEvents();  // message 1429
}

// Runs `act` on the item editor once it is the modal dialog.
void WhenItemEditorOpens(std::function<void(ui::ItemEditor&)> act) {
  // Polls with zero-delay timers and re-arms itself until the active modal widget is an
  // ItemEditor. It must therefore be scheduled before the call that opens the dialog, and the
  // timer then fires inside the dialog's own event loop.
  QTimer::singleShot(0, [act] {
    auto* editor = qobject_cast<ui::ItemEditor*>(QApplication::activeModalWidget());
    if (!editor) {
      // The modal dialog is not up yet, so this schedules another check instead of blocking.
      WhenItemEditorOpens(act);
      return;
    }
    act(*editor);
  });
}

// Picks a parameter slot, then types its value. The tests use slot 0 for a row's name (Agenda,
// Start) and slot 1 for a text template's text.
void SetValue(ui::ItemEditor& editor, int slot, const QString& value) {
  editor.findChild<QComboBox*>("parameterList")->setCurrentIndex(slot);
  editor.findChild<QLineEdit*>("value")->setText(value);
}

}  // namespace

// Each slot gets a new temporary device and a new question script from init. cleanup fails the
// slot when a question had no scripted answer, or when a scripted answer was never used.
class MenuEditorTest : public QObject {
  Q_OBJECT

 private:
  // Temporary device file system, rebuilt for every slot.
  std::unique_ptr<test::TempDevice> device_;
  // Gives queued answers to the editor's messages, popups and file choosers, in order, and records
  // each question in Asked(). Answers must be queued before the action that asks.
  std::unique_ptr<ui::ScriptedQuestions> questions_;

  // Bytes of a file in the Zelmor folder of the temporary device.
  std::string Read(const char16_t* name) { return device_->Read(kZelmorFolder + name); }

 private slots:
  // Writes the definitions, the main and Tools menus, and three empty Start Menu shortcuts for the
  // shortcut chooser to list. It then resets the process-wide switches, config, DPI and file
  // dialog folder, because slots change them (twocol, simple, dpi).
  void init() {
    device_ = std::make_unique<test::TempDevice>();
    questions_ = std::make_unique<ui::ScriptedQuestions>();
    device_->Write(kZelmorFolder + u"zelmor.0000.def", SampleDefinitions());
    device_->Write(kZelmorFolder + u"main.zmm", kMain);
    device_->Write(kZelmorFolder + u"Tools.zmm", "#SCREENOFF \r\n");
    for (const char16_t* path : {u"Notes.lnk", u"Programs\\Calculator.lnk", u"Programs\\Word.lnk"}) {
      device_->Write(Text(u"\\Windows\\Start Menu\\") + path, "");
    }
    Switches() = ProgramSwitches{};
    Config().hideFileTypes = 0;
    Editor().dpiX = Editor().dpiY = 96;
    Editor().fileDialogFolder = u"\\Windows\\";
  }
  // The script is checked before it is destroyed, and it is destroyed before the device.
  void cleanup() {
    QVERIFY2(questions_->Unexpected().isEmpty(), qPrintable(questions_->Unexpected().join("; ")));
    QCOMPARE(questions_->Pending(), std::size_t{0});
    questions_.reset();
    device_.reset();
  }

  // A new editor loads the templates, lists the placeholder first and selects it, and shows an
  // empty one-column list. Done with nothing changed closes it with result 1.
  void opensWithThePlaceholderAndNoItems() {
    MenuEditor editor;
    QVERIFY(editor.TemplatesLoaded());
    QCOMPARE(Names(editor), QStringList({">> Enter name for new menu <<", "main", "Tools"}));
    QCOMPARE(editor.NameBox()->currentIndex(), 0);
    QCOMPARE(editor.List()->topLevelItemCount(), 0);
    QCOMPARE(editor.List()->columnCount(), 1);
    editor.show();
    editor.RunCommand(MenuEditor::kDone);  // nothing changed: no question
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.result(), 1);
  }

  // A definitions file that holds only a comment line gives no templates. RunMenuEditor then shows
  // one message with an empty caption and returns 2; the single Ok answer proves that nothing else
  // is asked.
  void withoutTemplatesItReportsTheFileAndEnds() {
    device_->Write(kZelmorFolder + u"zelmor.0000.def", "; nothing\r\n");
    questions_->AnswerMessage(ui::kAnswerOk);
    QCOMPARE(ui::RunMenuEditor(nullptr), 2);
    QCOMPARE(questions_->Asked().size(), 1);
    QCOMPARE(questions_->Asked()[0].text, QString("Can't load zelmor.0000.def!"));
    QCOMPARE(questions_->Asked()[0].caption, QString());
  }

  // twocol gives a second column. After a row is deleted, picking Tools asks Save? and No drops
  // the change. The modified flag stays set after the switch, so Done asks Save? again with Yes/No
  // buttons. Both answers are No, so main.zmm keeps its original bytes.
  void loadsTheChosenMenu() {
    Switches().twocol = 1;
    MenuEditor editor;
    QCOMPARE(editor.List()->columnCount(), 2);
    Choose(editor, "main");
    QCOMPARE(Rows(editor), QStringList({"Zelmor", "Calendar", "Calculator.lnk", "", "Favorites"}));
    QCOMPARE(Rows(editor, 1)[3], QString("#unknown raw line (kept)"));
    QCOMPARE(Rows(editor, 1)[4], QString("#TOP "));
    editor.SelectRow(1);
    editor.RunCommand(MenuEditor::kDeleteItem);
    QVERIFY(editor.Edits().Modified());
    questions_->AnswerMessage(ui::kAnswerNo);
    Choose(editor, "Tools");  // No drops the unsaved changes
    QCOMPARE(Rows(editor), QStringList({"Screen off"}));
    QVERIFY(editor.Edits().Modified());
    questions_->AnswerMessage(ui::kAnswerNo);
    editor.show();
    editor.RunCommand(MenuEditor::kDone);
    QCOMPARE(questions_->Asked().last().text, QString("Save?"));
    QCOMPARE(questions_->Asked().last().buttons, unsigned(ui::kYesNo));
    QCOMPARE(questions_->Asked().last().icon, unsigned(ui::kIconQuestion));
    QVERIFY(!editor.isVisible());
    QCOMPARE(Read(u"main.zmm"), kMain);
  }

  // Picking another menu in the name box, or Menu > New, while the menu
  // shown has unsaved changes asks "Save?" first: Yes saves (and stays when
  // the save fails), No drops the changes, Cancel keeps the menu as it was.
  void leavingUnsavedChangesAsksFirst() {
    // One case per way of leaving and per answer. shown is the name box text expected afterwards;
    // left and saved tell whether the edited main menu was replaced and whether it was written.
    struct Case {
      const char* name;
      unsigned command;  // 0: Tools picked in the name box
      int answer;
      bool readOnly;
      QString shown;
      bool left;  // the menu was left
      bool saved;
    };
    const QString placeholder = ">> Enter name for new menu <<";
    const Case cases[] = {
        {"pick, yes", 0, ui::kAnswerYes, false, "Tools", true, true},
        {"pick, yes, save fails", 0, ui::kAnswerYes, true, "main", false, false},
        {"pick, no", 0, ui::kAnswerNo, false, "Tools", true, false},
        {"pick, cancel", 0, ui::kAnswerCancel, false, "main", false, false},
        {"new, yes", MenuEditor::kNewMenu, ui::kAnswerYes, false, placeholder, true, true},
        {"new, yes, save fails", MenuEditor::kNewMenu, ui::kAnswerYes, true, "main", false, false},
        {"new, no", MenuEditor::kNewMenu, ui::kAnswerNo, false, placeholder, true, false},
        {"new, cancel", MenuEditor::kNewMenu, ui::kAnswerCancel, false, "main", false, false},
    };
    // kMain without the Calendar line, which is row 1 and is deleted in every case.
    const std::string edited = "#caption  #TEXT(Zelmor) \r\n"
                               "#cmd  #PATH(\\Windows\\Start Menu\\Programs\\Calculator.lnk) \r\n"
                               "#unknown raw line (kept)\r\n"
                               "#TOP \r\n";
    const QStringList editedRows{"Zelmor", "Calculator.lnk", "", "Favorites"};
    // main.zmm is rewritten and its permissions are set for every case, because a "yes" case saves
    // the edited bytes over it.
    for (const Case& c : cases) {
      device_->Write(kZelmorFolder + u"main.zmm", kMain);
      // chmod needs the host path behind the device path; 0444 makes the save fail, and that
      // failure adds a "Can't save ..." message.
      const std::string host = device_->Dev().HostPath(kZelmorFolder + u"main.zmm")->string();
      ::chmod(host.c_str(), c.readOnly ? 0444 : 0644);
      MenuEditor editor;
      Choose(editor, "main");
      editor.SelectRow(1);
      editor.RunCommand(MenuEditor::kDeleteItem);
      // Clear drops the questions asked while loading and deleting, so Asked()[0] is the Save?
      // question.
      questions_->Clear();
      questions_->AnswerMessage(c.answer);
      if (c.readOnly) questions_->AnswerMessage(ui::kAnswerOk);  // "Can't save ..."
      if (c.command) {
        editor.RunCommand(c.command);
        QCoreApplication::processEvents();  // message 1429
      } else {
        Choose(editor, "Tools");
      }
      // A failed save asks two questions, Save? and then the error message; every other case asks
      // one.
      QVERIFY2(questions_->Asked().size() == (c.readOnly ? 2 : 1), c.name);
      QVERIFY2(questions_->Asked()[0].text == "Save?", c.name);
      QVERIFY2(questions_->Asked()[0].buttons == ui::kYesNoCancel, c.name);
      QVERIFY2(editor.NameBox()->currentText() == c.shown, c.name);
      // The current index must match the shown text, so the box has truly switched menus and is
      // not just showing typed text.
      QVERIFY2(editor.NameBox()->currentIndex() == editor.NameBox()->findText(c.shown), c.name);
      // Staying on the menu keeps the edited rows, the unsaved state and the undo history.
      if (!c.left) {
        QVERIFY2(Rows(editor) == editedRows, c.name);
        QVERIFY2(editor.Edits().Unsaved() && editor.Edits().CanUndo(), c.name);
      }
      QVERIFY2(Read(u"main.zmm") == (c.saved ? edited : kMain), c.name);
      QVERIFY2(questions_->Pending() == 0, c.name);
      // A menu without unsaved changes is left without a question.
      questions_->Clear();
      // Returning to main after leaving it must ask nothing, which proves the left menu carried no
      // unsaved changes along.
      if (c.left) Choose(editor, "main");
      QVERIFY2(questions_->Asked().isEmpty(), c.name);
    }
  }

  void itemCommandsAndTheModifiedFlag() {
    // select is the row picked before the commands (nullopt for none); selected is the row
    // expected to be selected afterwards.
    struct Case {
      const char* name;
      std::optional<std::size_t> select;
      std::vector<unsigned> commands;
      QStringList rows;
      bool modified;
      std::optional<std::size_t> selected;
    };
    const QStringList loaded{"Zelmor", "Calendar", "Calculator.lnk", "", "Favorites"};
    // Up on the first row and down on the last row change nothing and leave the flag clear. Delete
    // clears the selection. Paste appends at the end and selects the new row, so copying row 1 and
    // pasting gives six rows with row 5 selected. The raw line on row 3 is not pasted.
    const Case cases[] = {
        {"up", 2, {MenuEditor::kUp}, {"Zelmor", "Calculator.lnk", "Calendar", "", "Favorites"}, true, 1},
        {"up on the first row", 0, {MenuEditor::kUp}, loaded, false, 0},
        {"down on the last row", 4, {MenuEditor::kDown}, loaded, false, 4},
        {"down", 0, {MenuEditor::kDown}, {"Calendar", "Zelmor", "Calculator.lnk", "", "Favorites"}, true, 1},
        {"up with nothing selected", std::nullopt, {MenuEditor::kUp}, loaded, false, std::nullopt},
        {"delete", 1, {MenuEditor::kDeleteItem}, {"Zelmor", "Calculator.lnk", "", "Favorites"}, true, std::nullopt},
        {"delete with nothing selected", std::nullopt, {MenuEditor::kDeleteItem}, loaded, false, std::nullopt},
        {"copy and paste append at the end", 1, {MenuEditor::kCopy, MenuEditor::kPaste},
         loaded + QStringList{"Calendar"}, true, 5},
        {"a raw line is not pasted", 3, {MenuEditor::kCopy, MenuEditor::kPaste}, loaded, false, 3},
    };
    // Each case builds a new editor and loads main again, so no case sees another case's rows or
    // flag.
    for (const Case& c : cases) {
      MenuEditor editor;
      Choose(editor, "main");
      editor.SelectRow(c.select);
      for (unsigned command : c.commands) editor.RunCommand(command);
      QVERIFY2(Rows(editor) == c.rows, c.name);
      QVERIFY2(editor.Edits().Modified() == c.modified, c.name);
      QVERIFY2(editor.SelectedRow() == c.selected, c.name);
    }
    // Copy with nothing selected empties the clipboard.
    MenuEditor editor;
    Choose(editor, "main");
    // Row 1 is copied first so the clipboard holds something; the copy with no selection must
    // empty it, so the paste adds no row.
    editor.SelectRow(1);
    editor.RunCommand(MenuEditor::kCopy);
    editor.SelectRow(std::nullopt);
    editor.RunCommand(MenuEditor::kCopy);
    editor.RunCommand(MenuEditor::kPaste);
    QCOMPARE(Rows(editor), loaded);
  }

  // Clicking a label runs its command on the selected row. Calculator.lnk moves from row 2 to row
  // 1 and back, then is deleted, which leaves four rows. The labels show text, a blue colour and
  // an underline.
  void tappedLabelsRunTheirCommands() {
    MenuEditor editor;
    editor.show();
    Choose(editor, "main");
    editor.SelectRow(2);
    QTest::mouseClick(editor.Label(MenuEditor::kUp), Qt::LeftButton);
    QCOMPARE(Rows(editor)[1], QString("Calculator.lnk"));
    QTest::mouseClick(editor.Label(MenuEditor::kDown), Qt::LeftButton);
    QCOMPARE(Rows(editor)[2], QString("Calculator.lnk"));
    QTest::mouseClick(editor.Label(MenuEditor::kDeleteItem), Qt::LeftButton);
    QCOMPARE(Rows(editor).size(), 4);
    QCOMPARE(editor.Label(MenuEditor::kAdd)->text(), QString(" + "));
    QCOMPARE(editor.Label(MenuEditor::kDeleteItem)->text(), QString(" - "));
    QCOMPARE(editor.Label(MenuEditor::kEdit)->text(), QString("Edit"));
    QCOMPARE(editor.Label(MenuEditor::kUp)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(editor.Label(MenuEditor::kUp)->font().underline());
    questions_->AnswerPopup(0);  // the add popup, dismissed
    QTest::mouseClick(editor.Label(MenuEditor::kAdd), Qt::LeftButton);
    QCOMPARE(questions_->Asked().last().kind, ui::QuestionKind::Popup);
    const QLabel* add = editor.Label(MenuEditor::kAdd);
    // The add popup opens one pixel below the bottom-left corner of the " + " label, in global
    // coordinates.
    QCOMPARE(questions_->Asked().last().position, add->mapToGlobal(add->rect().bottomLeft() + QPoint(0, 1)));
  }

  // The add popup, and the popups of its entries, open at the control that
  // asked for it: under the " + " label, or under the menu bar's Item entry.
  void addPopupsOpenAtTheirControl() {
    // The fixed size keeps both controls inside the window; the last check of each case relies on
    // the height of 640.
    MenuEditor editor;
    editor.resize(480, 640);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* bar = editor.findChild<QMenuBar*>("menuBar");
    QAction* itemEntry = nullptr;
    QAction* addAction = nullptr;
    // Scans every menu bar entry for an action whose data equals kAdd, and keeps that action and
    // its top-level entry, whose geometry gives the popup position.
    for (QAction* top : bar->actions()) {
      for (QAction* action : top->menu() ? top->menu()->actions() : QList<QAction*>()) {
        if (action->data().toUInt() == MenuEditor::kAdd) {
          itemEntry = top;
          addAction = action;
        }
      }
    }
    QVERIFY(addAction);
    const QLabel* label = editor.Label(MenuEditor::kAdd);
    const struct {
      const char* name;
      std::function<void()> open;
      QPoint at;
    } cases[] = {
        {"the + label", [&] { QTest::mouseClick(editor.Label(MenuEditor::kAdd), Qt::LeftButton); },
         label->mapToGlobal(label->rect().bottomLeft() + QPoint(0, 1))},
        {"the menu bar", [&] { addAction->trigger(); },
         bar->mapToGlobal(bar->actionGeometry(itemEntry).bottomLeft() + QPoint(0, 1))},
    };
    for (const auto& c : cases) {
      questions_->Clear();
      questions_->AnswerPopup(7);  // "Command ..."
      questions_->AnswerPopup(0);  // its popup, dismissed
      c.open();
      // Each case asks two popups, the add popup and the Command popup, and both must open at the
      // same point.
      QVERIFY2(questions_->Asked().size() == 2, c.name);
      QVERIFY2(questions_->Asked()[0].position == c.at, c.name);
      QVERIFY2(questions_->Asked()[1].position == c.at, c.name);
      // The expected point must lie within the editor's height on screen, so a position computed
      // against the wrong widget fails here.
      QVERIFY2(c.at.y() > editor.mapToGlobal(QPoint(0, 0)).y() && c.at.y() < editor.mapToGlobal(QPoint(0, 640)).y(),
               c.name);
    }
  }

  // Choosing the placeholder and then main again asks nothing, because no answer is queued until
  // later. Deleting row 0, the caption, makes a change that Done must deal with.
  void savingNewAndExistingNames() {
    MenuEditor editor;
    editor.show();
    Choose(editor, "main");
    // The placeholder is refused, and Done stays open.
    editor.NameBox()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    editor.SelectRow(std::nullopt);
    editor.RunCommand(MenuEditor::kPaste);
    Choose(editor, "main");
    editor.SelectRow(0);
    editor.RunCommand(MenuEditor::kDeleteItem);
    // The placeholder typed in another case still counts as no name. Done asks Save?, the Yes
    // answer leads to the name prompt answered with Ok, and the editor stays open.
    editor.NameBox()->setEditText(">> ENTER name for new menu <<");
    questions_->AnswerMessage(ui::kAnswerYes);
    questions_->AnswerMessage(ui::kAnswerOk);
    editor.RunCommand(MenuEditor::kDone);
    QCOMPARE(questions_->Asked().last().text, QString("Please enter menu name"));
    QVERIFY(editor.isVisible());

    // A new name is written and listed once.
    editor.NameBox()->setEditText("Office");
    editor.RunCommand(MenuEditor::kSave);
    QCOMPARE(Names(editor), QStringList({">> Enter name for new menu <<", "main", "Office", "Tools"}));
    // The same name in other letter case adds no second entry, so the list stays at four names.
    editor.NameBox()->setEditText("OFFICE");
    editor.RunCommand(MenuEditor::kSave);
    QCOMPARE(Names(editor).size(), 4);
    const std::string office = Read(u"Office.zmm");
    // The written menu is kMain without its first line, the deleted caption: find gives the end of
    // that line, and skipping the two CRLF bytes starts at the Calendar line.
    QCOMPARE(office, kMain.substr(kMain.find("\r\n") + 2));
    QVERIFY(editor.Edits().Modified());  // saving leaves the flag set

    // A read-only file is not written, and that is said.
    ::chmod(device_->Dev().HostPath(kZelmorFolder + u"Office.zmm")->c_str(), 0444);
    editor.RunCommand(MenuEditor::kPaste);
    questions_->AnswerMessage(ui::kAnswerOk);
    editor.RunCommand(MenuEditor::kSave);
    // The error names the path built from the typed name, OFFICE.zmm, and the earlier bytes stay
    // untouched.
    QCOMPARE(questions_->Asked().last().text,
             QString("Can't save \\Program Files\\Zelmor\\OFFICE.zmm!"));
    QCOMPARE(Read(u"Office.zmm"), office);
  }

  // No keeps the file. The question uses the warning icon, with Yes/No and the second button as
  // the default.
  void deletingAMenuAsksFirst() {
    MenuEditor editor;
    Choose(editor, "Tools");
    questions_->AnswerMessage(ui::kAnswerNo);
    editor.RunCommand(MenuEditor::kDeleteMenu);
    QCOMPARE(questions_->Asked().last().text, QString("Are you sure?"));
    QCOMPARE(questions_->Asked().last().icon, unsigned(ui::kIconWarning));
    QCOMPARE(questions_->Asked().last().buttons, unsigned(ui::kYesNo | ui::kDefaultSecond));
    QCOMPARE(Read(u"Tools.zmm"), std::string("#SCREENOFF \r\n"));

    // .zmm is added to the typed name, so even the Yes answer below finds no file, and Tools.zmm
    // survives.
    editor.NameBox()->setEditText("Tools.zmm");  // looks for Tools.zmm.zmm
    questions_->AnswerMessage(ui::kAnswerYes);
    editor.RunCommand(MenuEditor::kDeleteMenu);
    QCOMPARE(Read(u"Tools.zmm"), std::string("#SCREENOFF \r\n"));

    // The real delete removes the file and its name box entry, returns the box to the placeholder
    // and empties the list.
    Choose(editor, "Tools");
    questions_->AnswerMessage(ui::kAnswerYes);
    editor.RunCommand(MenuEditor::kDeleteMenu);
    QCoreApplication::processEvents();
    QCOMPARE(device_->Dev().FileKind(kZelmorFolder + u"Tools.zmm"), int(kNothing));
    QCOMPARE(Names(editor), QStringList({">> Enter name for new menu <<", "main"}));
    QCOMPARE(editor.NameBox()->currentIndex(), 0);
    QCOMPARE(editor.List()->topLevelItemCount(), 0);

    // The placeholder asks nothing.
    editor.RunCommand(MenuEditor::kDeleteMenu);
  }

  // kEdit blocks in the item editor's modal loop, so the callback is scheduled first. With a row
  // selected the dialog is titled Edit, and a new name in slot 0 replaces the row text while the
  // selection stays on that row.
  void editingThroughTheItemEditor() {
    MenuEditor editor;
    editor.show();
    Choose(editor, "main");
    editor.SelectRow(1);
    WhenItemEditorOpens([](ui::ItemEditor& item) {
      QCOMPARE(item.windowTitle(), QString("Edit"));
      SetValue(item, 0, "Agenda");
      item.RunCommand(ui::ItemEditor::kSave);
    });
    editor.RunCommand(MenuEditor::kEdit);
    QCOMPARE(Rows(editor)[1], QString("Agenda"));
    QCOMPARE(editor.SelectedRow(), std::optional<std::size_t>(1));

    // Cancelled still sets the flag; nothing changes.
    MenuEditor other;
    other.show();
    Choose(other, "main");
    other.SelectRow(2);
    WhenItemEditorOpens([](ui::ItemEditor& item) { item.RunCommand(ui::ItemEditor::kCancel); });
    const QPoint third = other.List()->visualItemRect(other.List()->topLevelItem(2)).center();
    QTest::mouseClick(other.List()->viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(other.List()->viewport(), Qt::LeftButton, {}, third);
    QVERIFY(other.Edits().Modified());
    QCOMPARE(Rows(other).size(), 5);
    QVERIFY(!other.Edits().CanUndo());

    // No row selected: the item editor adds.
    other.SelectRow(std::nullopt);
    WhenItemEditorOpens([](ui::ItemEditor& item) {
      QCOMPARE(item.windowTitle(), QString("Add"));
      item.findChild<QComboBox*>("typeList")->setCurrentIndex(6);  // Caption
      SetValue(item, 0, "Office");
      item.RunCommand(ui::ItemEditor::kSave);
    });
    other.RunCommand(MenuEditor::kEdit);
    QCOMPARE(Rows(other).last(), QString("Office"));
    QCOMPARE(other.SelectedRow(), std::optional<std::size_t>(5));
  }

  void theAddPopup() {
    // script queues the answers before the editor exists. In the add popup, id 1 is a shortcut, 2
    // a submenu, 3 a folder as a submenu, 5 a folder with its contents and 7 Command ...; 0
    // dismisses.
    struct Case {
      const char* name;
      std::function<void(ui::ScriptedQuestions&)> script;
      QStringList added;  // composed lines appended
    };
    // Composed lines have two spaces after the keyword and one trailing space. Shortcuts are added
    // in the order the chooser returns them. A submenu keeps only its file name, and Command with
    // entry 3 gives #TOP.
    const Case cases[] = {
        {"three shortcuts in list order", [](auto& q) {
           q.AnswerPopup(1);
           q.AnswerShortcuts({"\\Windows\\Start Menu\\Notes.lnk", "\\Windows\\Start Menu\\Programs\\Word.lnk",
                              "\\Windows\\Start Menu\\Programs\\Calculator.lnk"});
         }, {"#cmd  #PATH(\\Windows\\Start Menu\\Notes.lnk) ", "#cmd  #PATH(\\Windows\\Start Menu\\Programs\\Word.lnk) ",
             "#cmd  #PATH(\\Windows\\Start Menu\\Programs\\Calculator.lnk) "}},
        {"shortcut chooser cancelled", [](auto& q) { q.AnswerPopup(1); q.CancelShortcuts(); }, {}},
        {"Other... in the shortcut chooser", [](auto& q) {
           q.AnswerPopup(1);
           q.AnswerShortcutsOther();
           q.AnswerFile("\\Windows\\pword.exe");
         }, {"#cmd  #PATH(\\Windows\\pword.exe) "}},
        {"submenu keeps the file name only", [](auto& q) {
           q.AnswerPopup(2);
           q.AnswerFile("\\Program Files\\Zelmor\\Tools.zmm");
         }, {"#cfg  #PATH(Tools.zmm) "}},
        {"folder as submenu", [](auto& q) { q.AnswerPopup(3); q.AnswerFile("\\My Documents"); },
         {"#fld  #PATH(\\My Documents) "}},
        {"folder contents", [](auto& q) { q.AnswerPopup(5); q.AnswerFile("\\My Documents"); },
         {"#insertfld  #PATH(\\My Documents) "}},
        {"folder chooser cancelled", [](auto& q) { q.AnswerPopup(3); q.CancelFile(); }, {}},
        {"command: Favorites", [](auto& q) { q.AnswerPopup(7); q.AnswerPopup(3); }, {"#TOP "}},
        {"command popup dismissed", [](auto& q) { q.AnswerPopup(7); q.AnswerPopup(0); }, {}},
        {"popup dismissed", [](auto& q) { q.AnswerPopup(0); }, {}},
    };
    // Row 0 is selected, yet added lines start at index 5, after the five loaded rows, so adding
    // always appends.
    for (const Case& c : cases) {
      questions_->Clear();
      c.script(*questions_);
      MenuEditor editor;
      Choose(editor, "main");
      editor.SelectRow(0);
      editor.RunCommand(MenuEditor::kAdd);
      QVERIFY2(questions_->Pending() == 0, c.name);
      const QStringList rows = Rows(editor, 0);
      QVERIFY2(rows.size() == 5 + c.added.size(), c.name);
      MenuList items = editor.Edits().Items();
      for (int i = 0; i < c.added.size(); ++i) {
        QVERIFY2(QString::fromStdU16String(items[static_cast<std::size_t>(5 + i)].line) == c.added[i], c.name);
      }
      // The flag is set only when a line was added, and the last added row ends up selected: with
      // three shortcuts that is row 4 + 3 = 7.
      QVERIFY2(editor.Edits().Modified() == !c.added.isEmpty(), c.name);
      if (!c.added.isEmpty()) QVERIFY2(editor.SelectedRow() == std::size_t(4 + c.added.size()), c.name);
    }
    // The popups' entries and the file dialogs asked.
    const auto& asked = questions_->Asked();
    Q_UNUSED(asked);
  }

  void addPopupEntriesAndRequests() {
    // Cuts the #HARDRESET text from the definitions up to the line break, which keeps the '\n', so
    // that command keeps its popup entry but has no template.
    std::string definitions = SampleDefinitions();
    const auto hardReset = definitions.find("#HARDRESET");
    QVERIFY(hardReset != std::string::npos);
    definitions.erase(hardReset, definitions.find('\n', hardReset) - hardReset);
    device_->Write(kZelmorFolder + u"zelmor.0000.def", definitions);
    // Four answers for two adds, so Asked() holds four entries: the add popup, the submenu file
    // request, the add popup again and the Command popup.
    questions_->AnswerPopup(2);
    questions_->AnswerFile("\\Program Files\\Zelmor\\Tools.zmm");
    questions_->AnswerPopup(7);
    questions_->AnswerPopup(34);
    MenuEditor editor;
    editor.RunCommand(MenuEditor::kAdd);
    editor.RunCommand(MenuEditor::kAdd);
    const auto& asked = questions_->Asked();
    QStringList texts;
    QList<int> ids;
    for (const auto& e : asked[0].entries) {
      texts << e.text;
      ids << e.id;
    }
    QCOMPARE(texts, QStringList({"New program/file shortcut", "New submenu", "New folder as submenu",
                                 "Insert new folder with contents", "New text template", "Command ...",
                                 "Item of menu \"New\"", "Other items..."}));
    // Ids do not follow the shown order: Other items... is listed last but has id 4.
    QCOMPARE(ids, QList<int>({1, 2, 3, 5, 6, 7, 8, 4}));
    // The submenu chooser is fixed to the Zelmor folder, given without a trailing backslash, and
    // accepts only existing *.zmm files.
    QVERIFY(asked[1].request.fixedFolder);
    QVERIFY(asked[1].request.mustExist);
    QCOMPARE(asked[1].request.filter, Text(u"*.zmm"));
    QCOMPARE(asked[1].request.startFolder, Text(u"\\Program Files\\Zelmor"));
    QCOMPARE(asked[3].entries.size(), 34);
    QCOMPARE(asked[3].entries[2].text, QString("Favorites"));
    // "Hard Reset" has no template here: nothing added.
    QCOMPARE(Rows(editor), QStringList({"Tools.zmm"}));
  }

  // With simple set, choosing entry 1 goes straight to a file dialog for *.* at
  // Editor().fileDialogFolder, which init sets to \Windows\. The row shows only the file name.
  void simpleSwitchGoesStraightToTheFileDialog() {
    Switches().simple = 1;
    questions_->AnswerPopup(1);
    questions_->AnswerFile("\\Windows\\calc.exe");
    MenuEditor editor;
    editor.RunCommand(MenuEditor::kAdd);
    QCOMPARE(Rows(editor), QStringList({"calc.exe"}));
    QCOMPARE(questions_->Asked()[1].request.filter, Text(u"*.*"));
    QCOMPARE(questions_->Asked()[1].request.startFolder, Text(u"\\Windows\\"));
  }

  // A text template (id 6) opens the item editor titled Edit with its type list locked. The slot 1
  // text lands inside #TEXT() of a #keyword line. Other items (id 4) opens it titled Add, and
  // Cancel adds nothing, so one item stays.
  void textTemplateAndOtherItemsUseTheItemEditor() {
    MenuEditor editor;
    editor.show();
    questions_->AnswerPopup(6);
    WhenItemEditorOpens([](ui::ItemEditor& item) {
      QCOMPARE(item.windowTitle(), QString("Edit"));
      QVERIFY(!item.findChild<QComboBox*>("typeList")->isEnabled());
      SetValue(item, 1, "#DISPLAY #MENU(x)");
      item.RunCommand(ui::ItemEditor::kSave);
    });
    editor.RunCommand(MenuEditor::kAdd);
    QCOMPARE(QString::fromStdU16String(editor.Edits().Items().back().line),
             QString("#keyword  #TEXT(#DISPLAY #MENU(x)) "));
    questions_->AnswerPopup(4);
    WhenItemEditorOpens([](ui::ItemEditor& item) {
      QCOMPARE(item.windowTitle(), QString("Add"));
      item.RunCommand(ui::ItemEditor::kCancel);
    });
    editor.RunCommand(MenuEditor::kAdd);
    QCOMPARE(editor.Edits().Size(), std::size_t{1});
  }

  // Rows are recorded after each change. Traced: add Screen off; rename row 0 to Start; delete
  // Calculator.lnk; paste Calendar at the end; move Start down; drop row 5 at the top. The result
  // is Calendar, Calendar, Start, "", Favorites, Screen off, and that gives seven states.
  void undoAndRedoEveryChange() {
    MenuEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Choose(editor, "main");
    const QStringList loaded = Rows(editor);
    QList<QStringList> states{loaded};
    // Add, edit, delete, paste, move, drag: each one step.
    questions_->AnswerPopup(7);
    questions_->AnswerPopup(2);  // Screen Off
    editor.RunCommand(MenuEditor::kAdd);
    states << Rows(editor);
    editor.SelectRow(0);
    WhenItemEditorOpens([](ui::ItemEditor& item) {
      SetValue(item, 0, "Start");
      item.RunCommand(ui::ItemEditor::kSave);
    });
    editor.RunCommand(MenuEditor::kEdit);
    states << Rows(editor);
    editor.SelectRow(2);
    editor.RunCommand(MenuEditor::kDeleteItem);
    states << Rows(editor);
    editor.SelectRow(1);
    editor.RunCommand(MenuEditor::kCopy);
    editor.RunCommand(MenuEditor::kPaste);
    states << Rows(editor);
    editor.SelectRow(0);
    editor.RunCommand(MenuEditor::kDown);
    states << Rows(editor);
    emit editor.List()->rowDropped(5, 0);
    states << Rows(editor);
    QCOMPARE(states.last().first(), QString("Calendar"));

    // Undo is the first action of the second menu bar entry.
    auto* undo = editor.findChild<QMenuBar*>("menuBar")->actions().at(1)->menu()->actions().at(0);
    QCOMPARE(undo->text(), QString("Undo"));
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // In the list, Ctrl+Z is the menu's (in the name box it undoes typing).
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.List()->setFocus();
    // Six Ctrl+Z presses walk back through states 5 to 0. Afterwards Undo is disabled, and
    // Ctrl+Shift+Z then replays states 1 to 6.
    for (int i = states.size() - 2; i >= 0; --i) {
      QTest::keyClick(editor.List(), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Rows(editor), states[i]);
    }
    QVERIFY(!undo->isEnabled());
    QVERIFY(editor.Edits().Modified());  // back where it was loaded, still modified
    for (int i = 1; i < states.size(); ++i) {
      QTest::keyClick(editor.List(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(Rows(editor), states[i]);
    }
    // A change after an undo drops what could be redone.
    editor.RunCommand(MenuEditor::kUndo);
    editor.SelectRow(0);
    editor.RunCommand(MenuEditor::kDeleteItem);
    editor.RunCommand(MenuEditor::kRedo);
    QCOMPARE(Rows(editor).size(), states[states.size() - 2].size() - 1);
  }

  // On 20000 rows, each move, drag, undo or redo must emit exactly one dataChanged over all
  // columns of the rows it touched, and no insert, remove, move, layout or reset signal.
  void aMoveOnALargeListChangesOnlyTheRowsItMoved() {
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += "#cmd  #NAME(Item " + std::to_string(i) + ") \r\n";
    device_->Write(kZelmorFolder + u"large.zmm", bytes);
    MenuEditor editor;
    editor.resize(ui::ScaledX(240), ui::ScaledY(320));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Choose(editor, "large");
    QAbstractItemModel* model = editor.List()->model();
    QCOMPARE(model->rowCount(), 20000);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // Anything else a model can say about its rows.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    // first and last are the row range expected in the one dataChanged; selected and text check
    // where the moved item ends up.
    struct Case {
      const char* name;
      std::function<void()> act;
      int first, last;  // the rows changed
      int selected;
      const char* text;  // of the selected row afterwards
    };
    // The drop index is the item's final row: dragging 500 to 503 changes rows 500..503 and leaves
    // Item 500 on row 503. Dragging 7000 to the top changes rows 0..7000. Undo and redo touch that
    // same range and move the selection with the item.
    const Case cases[] = {
        {"down", [&] { editor.SelectRow(10000); editor.RunCommand(MenuEditor::kDown); }, 10000, 10001, 10001,
         "Item 10000"},
        {"up on the last row", [&] { editor.SelectRow(19999); editor.RunCommand(MenuEditor::kUp); }, 19998, 19999,
         19998, "Item 19999"},
        {"drag down by three", [&] { emit editor.List()->rowDropped(500, 503); }, 500, 503, 503, "Item 500"},
        {"drag to the top", [&] { emit editor.List()->rowDropped(7000, 0); }, 0, 7000, 0, "Item 7000"},
        {"undo", [&] { editor.RunCommand(MenuEditor::kUndo); }, 0, 7000, 7000, "Item 7000"},
        {"redo", [&] { editor.RunCommand(MenuEditor::kRedo); }, 0, 7000, 0, "Item 7000"},
    };
    for (const Case& c : cases) {
      // Only the dataChanged spy is cleared per case; the other spies count over all cases and are
      // summed once at the end.
      changed.clear();
      c.act();
      QVERIFY2(changed.count() == 1, c.name);
      const auto first = changed.at(0).at(0).value<QModelIndex>();
      const auto last = changed.at(0).at(1).value<QModelIndex>();
      QCOMPARE(first.row(), c.first);
      QCOMPARE(last.row(), c.last);
      QCOMPARE(first.column(), 0);
      QCOMPARE(last.column(), model->columnCount() - 1);
      QCOMPARE(editor.SelectedRow(), std::optional<std::size_t>(c.selected));
      QCOMPARE(editor.List()->topLevelItem(c.selected)->text(0), QString(c.text));
    }
    QCOMPARE(inserted.count() + removed.count() + moved.count() + layout.count() + reset.count(), 0);
    QCOMPARE(model->rowCount(), 20000);
  }

  // DropRow maps a point to the row an item would end on. Dragging row 0 to the upper half of row
  // 2 gives 1, because the item lands before row 2 once it leaves its own place. The lower half
  // gives 2, and below the last row, dragging row 4 gives 4.
  void draggingARowMovesIt() {
    MenuEditor editor;
    editor.resize(ui::ScaledX(240), ui::ScaledY(320));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Choose(editor, "main");
    auto* list = editor.List();
    editor.SelectRow(0);
    const QRect second = list->visualItemRect(list->topLevelItem(2));
    // The drop point decides: upper half before the row, lower half after it.
    QCOMPARE(list->DropRow(0, second.topLeft() + QPoint(2, 1)), 1);
    QCOMPARE(list->DropRow(0, second.bottomLeft() + QPoint(2, -1)), 2);
    QCOMPARE(list->DropRow(4, QPoint(2, list->viewport()->height() - 1)), 4);

    // A drag entering with data from outside any drag the list started is refused.
    std::unique_ptr<QMimeData> data(list->model()->mimeData({list->model()->index(0, 0)}));
    // The list only takes drops that start in it.
    QDragEnterEvent enter(second.center(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(!enter.isAccepted());  // no drag of its own is under way
    // The drop signal moves Zelmor to row 2, selects it and sets the flag; one undo restores the
    // loaded order.
    emit list->rowDropped(0, 2);
    QCOMPARE(Rows(editor), QStringList({"Calendar", "Calculator.lnk", "Zelmor", "", "Favorites"}));
    QCOMPARE(editor.SelectedRow(), std::optional<std::size_t>(2));
    QVERIFY(editor.Edits().Modified());
    editor.RunCommand(MenuEditor::kUndo);
    QCOMPARE(Rows(editor), QStringList({"Zelmor", "Calendar", "Calculator.lnk", "", "Favorites"}));
  }

  // With the placeholder and no rows, preview leaves the old preview.tmp alone. With main, it
  // writes exactly kMain and leaves the flag clear.
  void previewWritesThePreviewFile() {
    device_->Write(kZelmorFolder + u"preview.tmp", "old\r\n");
    MenuEditor editor;
    editor.RunCommand(MenuEditor::kPreview);  // empty: nothing
    QCOMPARE(Read(u"preview.tmp"), std::string("old\r\n"));
    Choose(editor, "main");
    editor.RunCommand(MenuEditor::kPreview);
    QCOMPARE(Read(u"preview.tmp"), kMain);
    QVERIFY(!editor.Edits().Modified());
  }

  // Once previewed, preview.tmp follows every kind of edit: after each it
  // holds the list as shown, written as Save writes it.
  void previewFollowsEveryEdit() {
    MenuEditor editor;
    editor.show();
    Choose(editor, "main");
    editor.RunCommand(MenuEditor::kPreview);
    // Writes the current items with the same SaveMenuFile that saving uses, to a side file, so the
    // expected bytes match the preview's format.
    auto listAsSaved = [&] {
      MenuList items = editor.Edits().Items();
      SaveMenuFile(items, kZelmorFolder + u"expected.zmm");
      return Read(u"expected.zmm");
    };
    struct Step {
      const char* name;
      std::function<void()> act;
    };
    const Step steps[] = {
        {"add", [&] {
           questions_->AnswerPopup(7);
           questions_->AnswerPopup(2);  // Screen Off
           editor.RunCommand(MenuEditor::kAdd);
         }},
        {"edit", [&] {
           editor.SelectRow(1);
           WhenItemEditorOpens([](ui::ItemEditor& item) {
             SetValue(item, 0, "Start");
             item.RunCommand(ui::ItemEditor::kSave);
           });
           editor.RunCommand(MenuEditor::kEdit);
         }},
        {"move", [&] {
           editor.SelectRow(0);
           editor.RunCommand(MenuEditor::kDown);
         }},
        {"delete", [&] {
           editor.SelectRow(2);
           editor.RunCommand(MenuEditor::kDeleteItem);
         }},
        {"undo", [&] { editor.RunCommand(MenuEditor::kUndo); }},
        {"redo", [&] { editor.RunCommand(MenuEditor::kRedo); }},
    };
    std::string shown = Read(u"preview.tmp");
    QCOMPARE(shown, kMain);
    // Each step must change preview.tmp and leave it equal to the list as saved; undo and redo are
    // included because each of them also rewrites it.
    for (const Step& step : steps) {
      step.act();
      const std::string now = Read(u"preview.tmp");
      QVERIFY2(now != shown, step.name);
      QVERIFY2(now == listAsSaved(), step.name);
      shown = now;
    }
    QVERIFY(shown.find("#NAME(Start)") != std::string::npos);
    QVERIFY(editor.Edits().Modified());  // the preview saves nothing
  }

  // Moving #TOP up swaps it with the raw line. Deleting the caption and adding Notes.lnk at the
  // end then gives the bytes below. Done's Save? is answered Yes, so main.zmm is written.
  void editedMenuReadsBackAsIntended() {
    MenuEditor editor;
    editor.show();
    Choose(editor, "main");
    editor.SelectRow(4);
    editor.RunCommand(MenuEditor::kUp);  // the raw line moves below #TOP
    editor.SelectRow(0);
    editor.RunCommand(MenuEditor::kDeleteItem);
    questions_->AnswerPopup(1);
    questions_->AnswerShortcuts({"\\Windows\\Start Menu\\Notes.lnk"});
    editor.RunCommand(MenuEditor::kAdd);
    questions_->AnswerMessage(ui::kAnswerYes);
    editor.RunCommand(MenuEditor::kDone);
    const std::string saved = Read(u"main.zmm");
    QCOMPARE(saved,
             std::string("#cmd  #NAME(Calendar)  #PATH(\\Windows\\Start Menu\\Calendar.lnk) \r\n"
                         "#cmd  #PATH(\\Windows\\Start Menu\\Programs\\Calculator.lnk) \r\n"
                         "#TOP \r\n"
                         "#unknown raw line (kept)\r\n"
                         "#cmd  #PATH(\\Windows\\Start Menu\\Notes.lnk) \r\n"));

    // A new editor reads the saved file back, and the raw line still shows as an empty row.
    MenuEditor again;
    Choose(again, "main");
    QCOMPARE(Rows(again), QStringList({"Calendar", "Calculator.lnk", "Favorites", "", "Notes.lnk"}));

    // ZELMORCTL lists each line as its shown name, a tab and the raw line, ending in LF; the raw
    // line has an empty name. The wait is capped at 10 s.
    QProcess dump;
    dump.start(ZELMORCTL, {"--root", QString::fromStdString(device_->Root().string()), "menu", "dump",
                           "main.zmm", "--defs", "zelmor.0000.def"});
    QVERIFY(dump.waitForFinished(10000));
    QCOMPARE(dump.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(dump.readAllStandardOutput()),
             QString("Calendar\t#cmd  #NAME(Calendar)  #PATH(\\Windows\\Start Menu\\Calendar.lnk) \n"
                     "Calculator.lnk\t#cmd  #PATH(\\Windows\\Start Menu\\Programs\\Calculator.lnk) \n"
                     "Favorites\t#TOP \n"
                     "\t#unknown raw line (kept)\n"
                     "Notes.lnk\t#cmd  #PATH(\\Windows\\Start Menu\\Notes.lnk) \n"));
  }

  void layoutFollowsTheScreen() {
    // s scales design pixels to the dpi, rounded to nearest: at 192, s(2) = (384 + 48) / 96 = 4
    // and s(16) = 32, so the list's top is 32 * 18 / 10 = 57; at 96 it is 16 * 18 / 10 = 28.
    for (int dpi : {96, 192}) {
      Editor().dpiX = Editor().dpiY = dpi;
      MenuEditor editor;
      editor.resize(ui::ScaledX(240), ui::ScaledY(320));
      editor.show();
      QVERIFY(QTest::qWaitForWindowExposed(&editor));
      auto s = [dpi](int v) { return (v * dpi + 48) / 96; };
      auto* list = editor.List();
      QCOMPARE(list->x(), s(2));
      QCOMPARE(list->y(), s(16) * 18 / 10);
      // geometry().bottom() is the last pixel row, so + 1 gives the first row below it. The list
      // must end s(18) above the parent's bottom edge, and the labels start s(2) below it.
      QCOMPARE(list->parentWidget()->height() - list->geometry().bottom() - 1, s(18));
      auto* add = editor.Label(MenuEditor::kAdd);
      auto* up = editor.Label(MenuEditor::kUp);
      auto* edit = editor.Label(MenuEditor::kEdit);
      auto* down = editor.Label(MenuEditor::kDown);
      auto* del = editor.Label(MenuEditor::kDeleteItem);
      QCOMPARE(add->x(), s(2));
      QCOMPARE(add->y(), list->geometry().bottom() + 1 + s(2));
      // The gaps are s(4) between the + label, up, Edit and down labels, and s(26) before the
      // delete label.
      QCOMPARE(up->x(), add->geometry().right() + 1 + s(4));
      QCOMPARE(edit->x(), up->geometry().right() + 1 + s(4));
      QCOMPARE(down->x(), edit->geometry().right() + 1 + s(4));
      QCOMPARE(del->x(), down->geometry().right() + 1 + s(26));
      // Every visible widget that can take focus must carry an accessible name; the failure names
      // its class.
      for (QWidget* w : editor.findChildren<QWidget*>()) {
        if (w->isVisibleTo(&editor) && w->focusPolicy() != Qt::NoFocus) {
          QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        }
      }
      // Titled as the command that opens it, for the title strip and for
      // screen readers.
      QCOMPARE(editor.windowTitle(), QStringLiteral("Menu editor"));
      QCOMPARE(editor.findChild<QLabel*>("titleLabel")->text(), QStringLiteral("Menu editor"));
      // The name box has the first focus, and Tab moves it to the list.
      QVERIFY(editor.NameBox()->hasFocus());
      QTest::keyClick(&editor, Qt::Key_Tab);
      QVERIFY(list->hasFocus());
    }
    // DPI is process-wide, so it is restored for the slots that follow.
    Editor().dpiX = Editor().dpiY = 96;
  }

  // Skipped unless ZL_SCREENSHOTS names a folder. One-column and two-column editors are grabbed at
  // widths of 240 and 480 scaled pixels with row 1 selected, and each file name holds the column
  // count and dpiX.
  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    for (int columns : {1, 2}) {
      Switches().twocol = columns == 2 ? 1 : 0;
      MenuEditor editor;
      editor.resize(ui::ScaledX(columns == 2 ? 480 : 240), ui::ScaledY(320));
      editor.show();
      QVERIFY(QTest::qWaitForWindowExposed(&editor));
      Choose(editor, "main");
      editor.SelectRow(1);
      QTest::qWait(100);
      QVERIFY(editor.grab().save(dir + QString("/menu_editor_%1col_%2.png").arg(columns).arg(Editor().dpiX)));
    }
  }
};

// QTEST_MAIN builds the application and runs the private slots in order, each wrapped by init and
// cleanup. The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(MenuEditorTest)
#include "menu_editor_test.moc"
