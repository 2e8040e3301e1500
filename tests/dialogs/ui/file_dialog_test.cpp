// The file dialog on a real device folder: listing, views, navigation,
// renaming, new folders, deleting and the OK and Cancel rules.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QAccessible>
#include <QtTest>
#include <functional>

#include "dialogs/editor_state.h"
#include "dialogs/ui/file_dialog.h"
#include "dialogs/ui/scripted_questions.h"
#include "test_support.h"

using namespace zl;
using zl::ui::FileDialog;

namespace {

// Builds a request with the start folder and the filter; the three flags default to false, and
// callers pass them positionally, so fixedFolder can only be set together with mustExist.
FileRequest Request(const Text& start, const Text& filter, bool mustExist = false,
                    bool fixedFolder = false, bool folderChoice = false) {
  FileRequest r;
  r.startFolder = start;
  r.filter = filter;
  r.mustExist = mustExist;
  r.fixedFolder = fixedFolder;
  r.folderChoice = folderChoice;
  return r;
}

// Reads column 0 of the file list's model in row order, so comparisons against it check the order
// too, folders before files.
QStringList Shown(FileDialog& dialog) {
  QStringList names;
  auto* model = dialog.FileList()->model();
  for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString();
  return names;
}

// Gives the first row whose name matches exactly, case included, or an invalid index when no row
// matches.
QModelIndex Row(FileDialog& dialog, const QString& name) {
  auto* model = dialog.FileList()->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    if (model->index(row, 0).data().toString() == name) return model->index(row, 0);
  }
  return {};
}

// Searches every action owned by the dialog, menus included, by its visible text; null when none
// has that text.
QAction* MenuAction(FileDialog& dialog, const QString& text) {
  for (QAction* action : dialog.findChildren<QAction*>()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

}  // namespace

class FileDialogTest : public QObject {
  Q_OBJECT

 private:
  // A fresh device for each test function, made in init and dropped in cleanup, so no test sees
  // another's files.
  std::unique_ptr<test::TempDevice> device_;

 private slots:
  // Runs before every test: the fixture tree below is what each test's expectations rest on, and
  // clearing the remembered folder keeps a folder saved by one test's OK from changing where the
  // next one starts.
  void init() {
    device_ = std::make_unique<test::TempDevice>();
    device_->Write(u"\\Program Files\\Zelmor\\zelmor.zcf", "a");
    // 12345 bytes, so the report view's size column shows it as "12KB" (12345 / 1024 is about
    // 12.06).
    device_->Write(u"\\Program Files\\Zelmor\\OLD.ZCF", std::string(12345, 'x'));
    device_->Write(u"\\Program Files\\Zelmor\\main.zmm", "m");
    device_->Write(u"\\Program Files\\Zelmor\\Backup\\b.zcf", "b");
    device_->Write(u"\\Storage Card\\.storagecard", "");
    device_->Write(u"\\Storage Card\\card.zcf", "c");
    device_->Write(u"\\Windows\\pword.exe", "");
    Editor().fileDialogFolder.clear();
  }
  void cleanup() { device_.reset(); }

  // The filter "*.zcf" matches "OLD.ZCF" too, so matching ignores case, while main.zmm is left
  // out; the folder Backup comes first although it matches no filter.
  void listsFoldersFirstAndFiltersFiles() {
    FileDialog dialog(Request(u"\\Program Files\\Zelmor", u"*.zcf"));
    QCOMPARE(Shown(dialog), (QStringList{"Backup", "OLD.ZCF", "zelmor.zcf"}));
    auto* folders = dialog.findChild<QComboBox*>("folderList");
    QCOMPARE(folders->count(), 3);
    // The folder list indents each level by one more leading space: root at index 0, " Program
    // Files" at 1, "  Zelmor" at 2 and current.
    QCOMPARE(folders->itemText(1), QString(" Program Files"));
    QCOMPARE(folders->itemText(2), QString("  Zelmor"));
    QCOMPARE(folders->currentIndex(), 2);
    QVERIFY(folders->isEnabled());
    // Both views show the same rows; the report view has the three columns.
    QVERIFY(!dialog.InReportView());
    dialog.RunCommand(FileDialog::kReportView);
    QVERIFY(dialog.InReportView());
    auto* model = dialog.FileList()->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Size"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("Date"));
    // Row 1 is OLD.ZCF with 12345 bytes; row 0 is the folder Backup, whose size cell stays empty;
    // the date text of a file is 19 characters long.
    QCOMPARE(model->index(1, 1).data().toString(), QString("12KB"));
    QVERIFY(model->index(0, 1).data().toString().isEmpty());
    QCOMPARE(model->index(1, 2).data().toString().size(), 19);
    dialog.RunCommand(FileDialog::kListView);
    QVERIFY(!dialog.InReportView());
  }

  // With a fixed folder the list holds files only and the folder list is disabled, yet Folder Up
  // still moves; "\Program Files\" has no .zcf files, so nothing is shown.
  void fixedFolderHidesFoldersButFolderUpStillWorks() {
    FileDialog dialog(Request(u"\\Program Files\\Zelmor", u"*.zcf", true, true));
    QCOMPARE(Shown(dialog), (QStringList{"OLD.ZCF", "zelmor.zcf"}));
    QVERIFY(!dialog.findChild<QComboBox*>("folderList")->isEnabled());
    dialog.RunCommand(FileDialog::kFolderUp);
    QCOMPARE(dialog.Model().CurrentFolder(), Text(u"\\Program Files\\"));
    QVERIFY(Shown(dialog).isEmpty());
  }

  // Activating a folder row opens it; current folders end in a backslash, and the folder list
  // grows by one entry per level, to 4 for root, Program Files, Zelmor and Backup.
  void navigatesWithDoubleTapFolderListAndFolderUp() {
    FileDialog dialog(Request(u"\\Program Files\\Zelmor", u"*.zcf"));
    auto* list = dialog.FileList();
    emit list->activated(Row(dialog, "Backup"));
    QCOMPARE(dialog.Model().CurrentFolder(), Text(u"\\Program Files\\Zelmor\\Backup\\"));
    QCOMPARE(Shown(dialog), QStringList{"b.zcf"});
    auto* folders = dialog.findChild<QComboBox*>("folderList");
    QCOMPARE(folders->count(), 4);
    emit folders->activated(0);
    QCOMPARE(dialog.Model().CurrentFolder(), Text(u"\\"));
    QCOMPARE(Shown(dialog), (QStringList{"Program Files", "Storage Card", "Windows"}));
    // Folder Up at the root stays at the root.
    dialog.RunCommand(FileDialog::kFolderUp);
    QCOMPARE(dialog.Model().CurrentFolder(), Text(u"\\"));
    // The storage card opens like a folder.
    emit dialog.FileList()->activated(Row(dialog, "Storage Card"));
    QCOMPARE(Shown(dialog), QStringList{"card.zcf"});
  }

  // Activating a file row accepts at once, and the result is the full path with no trailing
  // backslash.
  void doubleTapOnAFileIsOk() {
    FileDialog dialog(Request(u"\\Program Files\\Zelmor", u"*.zcf", true));
    dialog.show();
    emit dialog.FileList()->activated(Row(dialog, "zelmor.zcf"));
    QCOMPARE(dialog.result(), int(FileDialog::kOk));
    QCOMPARE(dialog.Model().Request().result, Text(u"\\Program Files\\Zelmor\\zelmor.zcf"));
  }

  // Focus changes go through the event loop, so QTRY waits for them; kSwitchWindow moves from the
  // name box to the folder list and kSwitchWindow1 moves on to the file list.
  void switchWindowMovesTheFocus() {
    FileDialog dialog(Request(u"\\Program Files\\Zelmor", u"*.zcf"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* nameBox = dialog.findChild<QLineEdit*>("nameBox");
    nameBox->setFocus();
    QTRY_VERIFY(nameBox->hasFocus());
    dialog.RunCommand(FileDialog::kSwitchWindow);
    QTRY_VERIFY(dialog.findChild<QComboBox*>("folderList")->hasFocus());
    dialog.RunCommand(FileDialog::kSwitchWindow1);
    QTRY_VERIFY(dialog.FileList()->hasFocus());
  }

  // Selecting a file copies its name into the name box, and typed keys reach the model's NameText.
  void tappingAFilePutsItsNameIntoTheNameBox() {
    FileDialog dialog(Request(u"\\Program Files\\Zelmor", u"*.zcf"));
    auto* nameBox = dialog.findChild<QLineEdit*>("nameBox");
    dialog.FileList()->setCurrentIndex(Row(dialog, "OLD.ZCF"));
    QCOMPARE(nameBox->text(), QString("OLD.ZCF"));
    // A folder puts the last name back.
    dialog.FileList()->setCurrentIndex(Row(dialog, "Backup"));
    QCOMPARE(nameBox->text(), QString("OLD.ZCF"));
    nameBox->clear();
    QTest::keyClicks(nameBox, "typed.zcf");
    QCOMPARE(dialog.Model().NameText(), Text(u"typed.zcf"));
  }

  // A tap on the file already selected puts its name back, whatever was
  // typed since, in both views.
  void tappingTheSelectedFileAgainPutsItsNameBack() {
    FileDialog dialog(Request(u"\\Program Files\\Zelmor", u"*.zcf"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* nameBox = dialog.findChild<QLineEdit*>("nameBox");
    // The same taps run in the list view and then the report view, since each view handles mouse
    // presses itself.
    for (int command : {int(FileDialog::kListView), int(FileDialog::kReportView)}) {
      dialog.RunCommand(command);
      QAbstractItemView* view = dialog.FileList();
      const QModelIndex file = Row(dialog, "zelmor.zcf");
      view->setCurrentIndex(file);
      QCOMPARE(nameBox->text(), QString("zelmor.zcf"));
      nameBox->setText("zzz");
      // setText does not emit textEdited, so the signal is emitted by hand to make the dialog
      // treat "zzz" as typed.
      emit nameBox->textEdited("zzz");
      const QPoint at = view->visualRect(file).center();
      QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
      QCOMPARE(nameBox->text(), QString("zelmor.zcf"));
      QCOMPARE(dialog.Model().NameText(), Text(u"zelmor.zcf"));
      QTRY_VERIFY(dialog.Model().LabelEditing());  // the tap on a selected item still renames
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      QTRY_VERIFY(!dialog.Model().LabelEditing());
    }
  }

  // Escape cancels wherever the focus is, also on the OK button after an OK
  // that left the dialog open.
  void escapeCancelsWhereverTheFocusIs() {
    // A fresh dialog per focus target; each first takes an OK click with an empty name, which must
    // leave it open, so Escape is also tested after an OK that failed.
    for (const char* focus : {"doneButton", "nameBox", "folderList", "fileList"}) {
      FileDialog dialog(Request(u"\\Program Files\\Zelmor", u"*.zcf", true));
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      auto* done = dialog.findChild<QPushButton*>("doneButton");
      QTest::mouseClick(done, Qt::LeftButton);  // empty name: the dialog stays
      QVERIFY(dialog.isVisible());
      auto* widget = dialog.findChild<QWidget*>(focus);
      QVERIFY(widget);
      widget->setFocus();
      QTRY_VERIFY(widget->hasFocus());
      QTest::keyClick(widget, Qt::Key_Escape);
      QVERIFY2(!dialog.isVisible(), focus);
      QCOMPARE(dialog.result(), int(FileDialog::kCancel));
    }
  }

  // Each OK below must be refused and keep the dialog open: an empty name, a name that is a
  // folder, and a missing file when the request says it must exist.
  void okRulesForFilesAndFolders() {
    FileDialog dialog(Request(u"\\Program Files\\Zelmor", u"*.zcf", true));
    auto* nameBox = dialog.findChild<QLineEdit*>("nameBox");
    dialog.show();
    dialog.RunCommand(FileDialog::kOk);  // empty name: stays
    QVERIFY(dialog.isVisible());
    nameBox->setText("Backup");  // a folder: stays
    dialog.RunCommand(FileDialog::kOk);
    QVERIFY(dialog.isVisible());
    nameBox->setText("missing.zcf");  // must exist
    dialog.RunCommand(FileDialog::kOk);
    QVERIFY(dialog.isVisible());
    nameBox->setText("zelmor.zcf");
    dialog.findChild<QPushButton*>("doneButton")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(FileDialog::kOk));
    QCOMPARE(dialog.Model().Request().result, Text(u"\\Program Files\\Zelmor\\zelmor.zcf"));
  }

  // RunFileDialog is modal, so the timer lambda acts inside its loop: it opens Backup, types a new
  // name and presses Return, which is accepted since this request does not need the file to exist.
  void runRemembersTheFolderOnlyOnOk() {
    FileRequest request = Request(u"\\Program Files\\Zelmor", u"*.zcf");
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<FileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      emit dialog->FileList()->activated(Row(*dialog, "Backup"));
      dialog->findChild<QLineEdit*>("nameBox")->setText("new.zcf");
      QTest::keyClick(dialog->findChild<QLineEdit*>("nameBox"), Qt::Key_Return);
    });
    QVERIFY(ui::RunFileDialog(nullptr, request));
    QCOMPARE(request.result, Text(u"\\Program Files\\Zelmor\\Backup\\new.zcf"));
    // OK stores the folder of the result, with a trailing backslash, in the shared editor state.
    QCOMPARE(Editor().fileDialogFolder, Text(u"\\Program Files\\Zelmor\\Backup\\"));

    FileRequest cancelled = Request(u"\\Windows", u"*.*");
    QTimer::singleShot(0, [] {
      auto* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // A cancelled run returns false, leaves the result empty and keeps the folder remembered from
    // the earlier OK.
    QVERIFY(!ui::RunFileDialog(nullptr, cancelled));
    QVERIFY(cancelled.result.empty());
    QCOMPARE(Editor().fileDialogFolder, Text(u"\\Program Files\\Zelmor\\Backup\\"));
  }

  // In folder choice the name box is hidden and OK gives the current folder itself: the root gives
  // an empty path, "\Storage Card" gives that path with no trailing backslash.
  void folderChoiceListsFoldersAndReturnsTheCurrentFolder() {
    FileDialog dialog(Request(u"", u"*.*", false, false, true));
    QVERIFY(dialog.findChild<QLineEdit*>("nameBox")->isHidden());
    QCOMPARE(Shown(dialog), (QStringList{"Program Files", "Storage Card", "Windows"}));
    dialog.show();
    dialog.RunCommand(FileDialog::kOk);  // the root: accepted with an empty path
    QCOMPARE(dialog.result(), int(FileDialog::kOk));
    QVERIFY(dialog.Model().Request().result.empty());

    FileDialog inCard(Request(u"\\Storage Card", u"*.*", true, false, true));
    inCard.show();
    inCard.RunCommand(FileDialog::kOk);
    QCOMPARE(inCard.Model().Request().result, Text(u"\\Storage Card"));
  }

  void newFolderTakesTheNextNumberAndStartsRenaming() {
    // NewFolder and NewFolder#2 already exist, so the new folder must take the next free number,
    // #3.
    device_->Write(u"\\Windows\\NewFolder\\x", "");
    device_->Write(u"\\Windows\\NewFolder#2\\x", "");
    FileDialog dialog(Request(u"\\Windows", u"*.*"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.RunCommand(FileDialog::kNewFolder);
    QCOMPARE(device_->Dev().FileKind(u"\\Windows\\NewFolder#3"), int(kFolder));
    QVERIFY(dialog.Model().LabelEditing());
    QCOMPARE(dialog.Model().EditedName(), Text(u"NewFolder#3"));
    QCOMPARE(dialog.FileList()->currentIndex().data().toString(), QString("NewFolder#3"));

    // While the label is edited, commands do nothing.
    dialog.RunCommand(FileDialog::kOk);
    dialog.RunCommand(FileDialog::kCancel);
    dialog.RunCommand(FileDialog::kReportView);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.InReportView());

    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Selecting all first makes the typed name replace "NewFolder#3"; Return commits, so the
    // folder is renamed on the device and listed under its new name.
    editor->selectAll();
    QTest::keyClicks(editor, "Themes");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!dialog.Model().LabelEditing());
    QCOMPARE(device_->Dev().FileKind(u"\\Windows\\Themes"), int(kFolder));
    QCOMPARE(device_->Dev().FileKind(u"\\Windows\\NewFolder#3"), int(kNothing));
    QVERIFY(Shown(dialog).contains("Themes"));
  }

  void cancelledRenameKeepsTheName() {
    FileDialog dialog(Request(u"\\Windows", u"*.*"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QModelIndex index = Row(dialog, "pword.exe");
    dialog.FileList()->setFocus();
    dialog.FileList()->setCurrentIndex(index);
    dialog.FileList()->edit(index);
    QVERIFY(dialog.Model().LabelEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, "other");
    // Escape ends the rename and keeps the old name; the dialog stays open.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!dialog.Model().LabelEditing());
    QVERIFY(dialog.isVisible());  // Escape ended the editing, not the dialog
    QCOMPARE(device_->Dev().FileKind(u"\\Windows\\pword.exe"), int(kFile));
  }

  void deleteAsksFirst() {
    // The scripted questions answer message boxes from a queue in the order the answers are given
    // and record what was asked.
    ui::ScriptedQuestions questions;
    // Writing a file and then removing it leaves an empty folder named Empty.
    device_->Write(u"\\Windows\\Empty\\.x", "");
    std::filesystem::remove(device_->Root() / "Windows" / "Empty" / ".x");
    FileDialog dialog(Request(u"\\Windows", u"*.*"));
    dialog.show();
    auto* list = dialog.FileList();
    list->setFocus();
    list->setCurrentIndex(Row(dialog, "pword.exe"));
    questions.AnswerMessage(ui::kAnswerNo);
    // Answered No: one question, captioned "Delete ?", naming the file, with Yes and No and the
    // second button as default, and the file stays.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(questions.Asked().size(), 1);
    QCOMPARE(questions.Asked()[0].caption, QString("Delete ?"));
    QCOMPARE(questions.Asked()[0].text, QString("pword.exe"));
    QCOMPARE(questions.Asked()[0].buttons, unsigned(ui::kYesNo | ui::kDefaultSecond));
    QCOMPARE(device_->Dev().FileKind(u"\\Windows\\pword.exe"), int(kFile));

    list->setCurrentIndex(Row(dialog, "pword.exe"));
    questions.AnswerMessage(ui::kAnswerYes);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(device_->Dev().FileKind(u"\\Windows\\pword.exe"), int(kNothing));
    QCOMPARE(Shown(dialog), QStringList{"Empty"});

    // An empty folder goes too; an entry already gone asks nothing.
    list->setCurrentIndex(Row(dialog, "Empty"));
    // The folder is removed behind the dialog's back, so Delete finds nothing to delete and asks
    // nothing; the count stays at 2 and no message went unanswered.
    std::filesystem::remove(device_->Root() / "Windows" / "Empty");
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(questions.Asked().size(), 2);
    QVERIFY(questions.Unexpected().isEmpty());
  }

  // A delete or rename the device refuses leaves the entries as they were
  // and says why, in an error message.
  void refusedOperationsSayWhy() {
    ui::ScriptedQuestions questions;
    device_->Write(u"\\Windows\\Full\\keep.txt", "");
    FileDialog dialog(Request(u"\\Windows", u"*.*"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.FileList();
    list->setFocus();
    list->setCurrentIndex(Row(dialog, "Full"));
    // Two answers are queued: Yes to the delete question, then OK to the error message that
    // follows it.
    questions.AnswerMessage(ui::kAnswerYes);
    questions.AnswerMessage(ui::kAnswerOk);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(questions.Asked().size(), 2);
    // The reason in parentheses is the device's own error text.
    QCOMPARE(questions.Asked()[1].text, QString("Can't delete Full (Directory not empty)."));
    QCOMPARE(questions.Asked()[1].icon, unsigned(ui::kIconError));
    QCOMPARE(device_->Dev().FileKind(u"\\Windows\\Full\\keep.txt"), int(kFile));

    // A rename onto a name that is taken.
    const QModelIndex index = Row(dialog, "pword.exe");
    list->setCurrentIndex(index);
    list->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    // The test expects "full" to count as taken by the folder Full, so the rename is refused with
    // "File exists".
    QTest::keyClicks(editor, "full");
    questions.AnswerMessage(ui::kAnswerOk);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(questions.Asked().size(), 3);
    QCOMPARE(questions.Asked()[2].text, QString("Can't rename pword.exe (File exists)."));
    QCOMPARE(device_->Dev().FileKind(u"\\Windows\\pword.exe"), int(kFile));
    QVERIFY(questions.Unexpected().isEmpty());
  }

  // The menu bar holds two menus, Action and Tools, and their actions run the same commands as the
  // dialog's own command calls.
  void menuBarComesFromTheBuiltInMenu() {
    FileDialog dialog(Request(u"\\Windows", u"*.*"));
    auto* bar = dialog.findChild<QMenuBar*>("fileDialogMenuBar");
    QVERIFY(bar);
    QStringList menus;
    for (QAction* action : bar->actions()) menus << action->text();
    QCOMPARE(menus, (QStringList{"Action", "Tools"}));
    QAction* report = MenuAction(dialog, "Report view");
    QVERIFY(report);
    report->trigger();
    QVERIFY(dialog.InReportView());
    // Folder Up from "\Windows" goes to the root.
    MenuAction(dialog, "Folder Up")->trigger();
    QCOMPARE(dialog.Model().CurrentFolder(), Text(u"\\"));
    dialog.show();
    MenuAction(dialog, "Cancel")->trigger();
    QCOMPARE(dialog.result(), int(FileDialog::kCancel));
  }

  // Only buttons, line edits, combo boxes, item views and the menu bar are checked; the failure
  // message gives the class name of the unnamed control.
  void everyControlHasAnAccessibleName() {
    FileDialog dialog(Request(u"\\Windows", u"*.*"));
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
      if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
          qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
          qobject_cast<QMenuBar*>(widget)) {
        QVERIFY2(!widget->accessibleName().isEmpty(), widget->metaObject()->className());
      }
    }
  }

  // The title bar's OK button is in the accessibility tree, reached from the
  // dialog as tools walk it, and presses like the button.
  void okButtonIsInTheAccessibilityTree() {
    FileDialog dialog(Request(u"\\Windows", u"*.*"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QAccessibleInterface* found = nullptr;
    // A depth-first walk over the accessibility tree that stops at the first button named "OK",
    // the order tools walk it from the dialog.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* face) {
      if (!face || found) return;
      if (face->role() == QAccessible::Button && face->text(QAccessible::Name) == "OK") found = face;
      for (int i = 0; i < face->childCount(); ++i) walk(face->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&dialog));
    QVERIFY(found);
    // The found node must be the doneButton itself, and it must offer an action interface so tools
    // can press it.
    QCOMPARE(found->object(), static_cast<QObject*>(dialog.findChild<QPushButton*>("doneButton")));
    QVERIFY(found->actionInterface());
  }

  // With ZL_SCREENSHOTS naming a folder, the dialog's two views are saved
  // there as PNG pictures (run on a real display, e.g. under Xvfb).
  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    // Runs only when ZL_SCREENSHOTS names a folder; the entries below give the list a fuller look
    // than the fixture does.
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    for (const char16_t* name : {u"\\Windows\\Start Menu\\Programs\\Games\\x",
                                 u"\\Windows\\Start Menu\\Programs\\Office\\x"}) {
      device_->Write(name, "");
    }
    device_->Write(u"\\Windows\\Start Menu\\Programs\\Calculator.lnk", std::string(55, 'x'));
    device_->Write(u"\\Windows\\Start Menu\\Programs\\Notes.lnk", std::string(61, 'x'));
    device_->Write(u"\\Windows\\Start Menu\\Programs\\Camera.lnk", std::string(48, 'x'));
    // 1234567 bytes, so the report view shows a size larger than any of the shortcuts.
    device_->Write(u"\\Windows\\Start Menu\\Programs\\notes.exe", std::string(1234567, 'x'));
    FileDialog dialog(Request(u"\\Windows\\Start Menu\\Programs", u"*.lnk;*.exe"));
    dialog.resize(320, 420);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.FileList()->setCurrentIndex(Row(dialog, "Notes.lnk"));
    // The 200 ms waits let painting settle before each grab.
    QTest::qWait(200);
    QVERIFY(dialog.grab().save(dir + "/file_dialog_list.png"));
    dialog.RunCommand(FileDialog::kReportView);
    QTest::qWait(200);
    QVERIFY(dialog.grab().save(dir + "/file_dialog_report.png"));
    // The root with its storage card, and a new folder being named.
    dialog.findChild<QComboBox*>("folderList")->activated(0);
    dialog.RunCommand(FileDialog::kNewFolder);
    QTest::qWait(200);
    QVERIFY(dialog.grab().save(dir + "/file_dialog_new_folder.png"));
    if (qEnvironmentVariableIsSet("ZL_SCREENSHOT_PAUSE")) QTest::qWait(3000);
  }
};

// Creates the application and runs each slot in order, with init before and cleanup after every
// test function.
QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
