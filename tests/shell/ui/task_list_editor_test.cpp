// The task lists editor: entries read from the file, the windows offered,
// Add and Delete writing the file at once, and the main window's commands.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "dialogs/editor_state.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/scripted_questions.h"
#include "platform/window_directory.h"
#include "shell/ui/tap_button.h"
#include "shell/ui/task_list_editor.h"
#include "test_support.h"

#include <filesystem>

using namespace zl;
using zl::ui::TaskListEditor;

namespace {

// Device path of the list file that every test reads and writes through the TempDevice.
const Text kIgnoreFile = u"\\Program Files\\Zelmor\\ignoretasks.txt";

// Texts of column 0 of the top-level rows, in order.
QStringList Rows(TaskListEditor& editor) {
  QStringList rows;
  for (int i = 0; i < editor.List()->topLevelItemCount(); ++i) rows << editor.List()->topLevelItem(i)->text(0);
  return rows;
}

}  // namespace

// init gives each test a fresh device and 96 dpi; cleanup drops the device.
class TaskListEditorTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  std::unique_ptr<test::TempDevice> device_;

 private slots:
  void initTestCase() { qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8()); }
  void init() {
    device_ = std::make_unique<test::TempDevice>();
    Editor().dpiX = Editor().dpiY = 96;
  }
  void cleanup() { device_.reset(); }

  void addAndDeleteWriteTheFileAtOnce() {
    // The comment line and the blank line are skipped on reading, and the entry shows in lower
    // case as "notes".
    device_->Write(kIgnoreFile, ";comment\r\n\r\nNotes\r\n");
    TaskListEditor editor(nullptr, kIgnoreFile, "Do not show me");
    QCOMPARE(Rows(editor), QStringList({"notes"}));
    QCOMPARE(editor.List()->headerItem()->text(0), QString("Do not show me"));

    // The check for an entry already listed ignores case, so "Notes" adds nothing and the file,
    // comment included, is not rewritten.
    editor.TitleBox()->setEditText("Notes");  // already listed
    QTest::mouseClick(editor.AddLabel(), Qt::LeftButton);
    QCOMPARE(Rows(editor), QStringList({"notes"}));
    QCOMPARE(device_->Read(kIgnoreFile), std::string(";comment\r\n\r\nNotes\r\n"));

    editor.TitleBox()->setEditText("");
    editor.RunCommand(TaskListEditor::kAdd);
    QCOMPARE(Rows(editor).size(), 1);

    editor.TitleBox()->setEditText("Calendar");
    QTest::mouseClick(editor.AddLabel(), Qt::LeftButton);
    QCOMPARE(Rows(editor), QStringList({"notes", "Calendar"}));
    // Each change rewrites the whole file from the rows with CRLF line ends, so the comment and
    // the blank line are gone.
    QCOMPARE(device_->Read(kIgnoreFile), std::string("notes\r\nCalendar\r\n"));

    editor.List()->clearSelection();
    // With no row selected, Delete writes nothing.
    QTest::mouseClick(editor.DeleteLabel(), Qt::LeftButton);  // nothing selected
    QCOMPARE(device_->Read(kIgnoreFile), std::string("notes\r\nCalendar\r\n"));
    editor.List()->setCurrentItem(editor.List()->topLevelItem(0));
    QTest::mouseClick(editor.DeleteLabel(), Qt::LeftButton);
    QCOMPARE(Rows(editor), QStringList({"Calendar"}));
    QCOMPARE(device_->Read(kIgnoreFile), std::string("Calendar\r\n"));
    editor.show();
    editor.findChild<QPushButton*>("doneButton")->click();
    QVERIFY(!editor.isVisible());
  }

  // The keyboard alone: Return in the title box adds, Tab reaches the
  // named Add and Delete buttons and the list, Space presses a button, and
  // the Delete key removes the selected entry.
  void theKeyboardAlone() {
    device_->Write(kIgnoreFile, "notes\r\n");
    TaskListEditor editor(nullptr, kIgnoreFile, "Do not show me");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Making the editor active sends key events to its focus widget.
    QApplication::setActiveWindow(&editor);
    // Focus may sit on the title box's inner line edit rather than on the box itself.
    QTRY_VERIFY(editor.TitleBox()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == editor.TitleBox());
    QTest::keyClicks(QApplication::focusWidget(), "Calendar");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Rows(editor), QStringList({"notes", "Calendar"}));
    QCOMPARE(device_->Read(kIgnoreFile), std::string("notes\r\nCalendar\r\n"));
    QVERIFY(editor.isVisible());

    // Tab order after the title box, with the accessible name and role each stop must report; the
    // Add and Delete labels count as buttons and the list is named by its header text.
    const struct {
      QWidget* widget;
      QString name;
      QAccessible::Role role;
    } stops[] = {
        {editor.AddLabel(), "Add", QAccessible::Button},
        {editor.DeleteLabel(), "Delete", QAccessible::Button},
        {editor.List(), "Do not show me", QAccessible::Tree},
    };
    for (const auto& stop : stops) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), stop.widget);
      QAccessibleInterface* node = QAccessible::queryAccessibleInterface(stop.widget);
      QCOMPARE(node->text(QAccessible::Name), stop.name);
      QCOMPARE(node->role(), stop.role);
    }
    // The list's focus puts its first row current; Down selects the next.
    QTest::keyClick(editor.List(), Qt::Key_Down);
    QCOMPARE(editor.List()->selectedItems().size(), 1);
    QCOMPARE(editor.List()->selectedItems().first()->text(0), QString("Calendar"));
    QTest::keyClick(editor.List(), Qt::Key_Delete);
    QCOMPARE(Rows(editor), QStringList({"notes"}));
    QCOMPARE(device_->Read(kIgnoreFile), std::string("notes\r\n"));

    editor.TitleBox()->setEditText("Word");
    editor.AddLabel()->setFocus();
    // Space on the focused Add label adds like a click, and the editor stays open.
    QTest::keyClick(editor.AddLabel(), Qt::Key_Space);
    QCOMPARE(Rows(editor), QStringList({"notes", "Word"}));
    QVERIFY(editor.isVisible());
  }

  void aMissingFileIsCreatedByTheFirstAdd() {
    TaskListEditor editor(nullptr, kIgnoreFile, "Do not show me");
    QCOMPARE(Rows(editor), QStringList());
    editor.TitleBox()->setEditText("Word");
    editor.RunCommand(TaskListEditor::kAdd);
    QCOMPARE(device_->Read(kIgnoreFile), std::string("Word\r\n"));
  }

  // A list that cannot be written (a read-only one is read as empty): Add
  // and Delete each say so once, naming the file and the reason; the file
  // stays whole and the list shows the entries as edited.
  void aFailedWriteIsReported() {
    const auto host = device_->Write(kIgnoreFile, "Notes\r\n");
    std::filesystem::permissions(host, std::filesystem::perms::owner_read);
    ui::ScriptedQuestions questions;
    TaskListEditor editor(nullptr, kIgnoreFile, "Do not show me");
    // One OK answer is queued for each of the three failed writes: adding Calendar, adding Notes
    // and deleting.
    for (int i = 0; i < 3; ++i) questions.AnswerMessage(ui::kAnswerOk);
    editor.TitleBox()->setEditText("Calendar");
    editor.RunCommand(TaskListEditor::kAdd);
    QCOMPARE(Rows(editor), QStringList({"Calendar"}));
    editor.TitleBox()->setEditText("Notes");
    // The rows hold only Calendar, since the unwritable file was read as empty, so Notes is no
    // duplicate; the rows become Calendar, Notes, and deleting row 0 leaves Notes.
    editor.RunCommand(TaskListEditor::kAdd);
    editor.List()->setCurrentItem(editor.List()->topLevelItem(0));
    editor.RunCommand(TaskListEditor::kDelete);
    QCOMPARE(questions.Asked().size(), 3);
    for (const ui::AskedQuestion& q : questions.Asked()) {
      QCOMPARE(q.text, QString::fromStdU16String(u"Can't save " + kIgnoreFile + u"!\nThe file is read-only."));
      QCOMPARE(q.buttons, unsigned(ui::kOk));
      QCOMPARE(q.icon, unsigned(ui::kIconError));
    }
    QCOMPARE(Rows(editor), QStringList({"Notes"}));
    QCOMPARE(device_->Read(kIgnoreFile), std::string("Notes\r\n"));
    // No message beyond the three queued ones was shown.
    QVERIFY(questions.Unexpected().isEmpty());
  }

  void offersTheVisibleWindowsOfOthers() {
    auto directory = WindowDirectory::OpenDefault();
    QVERIFY(directory);
    // The handles are kept in locals so their records stay registered while the editor gathers
    // windows.
    auto notes = directory->Register(u"NotesClass", u"Notes", true);
    auto hidden = directory->Register(u"Hidden", u"Secret", false);
    auto untitled = directory->Register(u"Worker", u"", true);
    auto menu = directory->Register(u"Zelmor", u"Zelmor", true);
    auto editorWindow = directory->Register(u"ZelmorCFG", u"ZelmorCFG", true);
    auto softKey = directory->Register(u"my_MS_SOFTKEY_x", u"Keys", true);
    TaskListEditor editor(nullptr, kIgnoreFile, "Do not show me");
    QStringList offered;
    for (int i = 0; i < editor.TitleBox()->count(); ++i) offered << editor.TitleBox()->itemText(i);
    // An empty first entry, then the visible windows; the hidden one, the Zelmor and ZelmorCFG
    // windows and the soft-key window are left out, and the untitled one is offered by its class
    // name.
    QCOMPARE(offered, QStringList({"", "Notes", "Worker"}));
    QCOMPARE(editor.TitleBox()->currentIndex(), 0);
  }

  void layoutAndNames() {
    for (int dpi : {96, 192}) {
      Editor().dpiX = Editor().dpiY = dpi;
      TaskListEditor editor(nullptr, kIgnoreFile, "Do not show me");
      editor.resize(ui::ScaledX(240), ui::ScaledY(320));
      editor.show();
      QVERIFY(QTest::qWaitForWindowExposed(&editor));
      // Scales a 96-dpi length, rounding to the nearest: at 192 s(42) is 84, and at 120 it would
      // be (5040+48)/96 = 53.
      auto s = [dpi](int v) { return (v * dpi + 48) / 96; };
      QCOMPARE(editor.List()->y(), s(42));
      // At 96 dpi this is 16*18/10 = 28; at 192 it is 32*18/10 = 57.
      QCOMPARE(editor.AddLabel()->y(), s(16) * 18 / 10);
      QCOMPARE(editor.DeleteLabel()->x(), editor.AddLabel()->geometry().right() + 1 + s(26));
      // Every visible child that can take focus must have an accessible name; a failure prints the
      // class name of the one that has none.
      for (QWidget* w : editor.findChildren<QWidget*>()) {
        if (w->isVisibleTo(&editor) && w->focusPolicy() != Qt::NoFocus)
          QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
      }
    }
    // Set back so later tests lay out at 96 dpi.
    Editor().dpiX = Editor().dpiY = 96;
  }

  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    device_->Write(kIgnoreFile, "notes\r\ncalendar\r\nword\r\n");
    TaskListEditor editor(nullptr, kIgnoreFile, "Do not show me");
    editor.resize(ui::ScaledX(240), ui::ScaledY(320));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.List()->setCurrentItem(editor.List()->topLevelItem(1));
    // Lets the selected row paint before the grab; the file name carries the dpi.
    QTest::qWait(100);
    QVERIFY(editor.grab().save(dir + QString("/task_list_%1.png").arg(Editor().dpiX)));
  }
};

QTEST_MAIN(TaskListEditorTest)
#include "task_list_editor_test.moc"
