// The Save shortcut window on a temporary device, through its real widgets:
// the page and menu bar it shows, the main list hidden while it is open,
// the checks in order, the ".lnk" rule and the exact file it writes, and
// Cancel, Escape and the OK button.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/scripted_questions.h"
#include "locale/program_settings.h"
#include "platform/device.h"
#include "platform/files.h"
#include "settings/ui/property_list.h"
#include "settings/ui/value_panel.h"
#include "shell/save_shortcut.h"
#include "shell/ui/main_window.h"
#include "shell/ui/save_shortcut_window.h"
#include "test_support.h"

using namespace zl;
using namespace zl::ui;

namespace fs = std::filesystem;

// Drives the Save shortcut window over a real main window and checks its rows, messages and the
// files written on the temporary device.
class SaveShortcutTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  // A fresh temporary device for each test function, made before the main window and deleted after
  // it.
  std::unique_ptr<test::TempDevice> device_;
  std::unique_ptr<ScriptedQuestions> questions_;
  // Made and shown in init, so each shortcut window has a main window as its parent; cleanup
  // destroys it before the questions and the device.
  std::unique_ptr<MainWindow> main_;

  // HostPath's result is dereferenced without a check, so only device paths that map to a host
  // path can be used here.
  fs::path Host(const Text& devicePath) { return *CurrentDevice().HostPath(devicePath); }
  std::optional<std::string> Read(const Text& devicePath) { return ReadFileBytes(Host(devicePath)); }

  // Types into a row of the window's page through the value panel.
  static void Type(PropertyList& list, int row, const QString& text) {
    // Unlike Tap in the main window test, this waits until exactly the clicked row is bound; no
    // scrolling is done, so the row must already be on screen.
    QListView* view = list.List();
    const QModelIndex item = view->model()->index(row, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTRY_COMPARE(list.Panel().BoundRow(), &list.Rows()[static_cast<std::size_t>(row)]);
    QLineEdit* box = list.Panel().TextBox();
    QVERIFY(box->isVisible());
    box->selectAll();
    // The keys replace the selected text, so the row ends up holding exactly the typed text.
    QTest::keyClicks(box, text);
  }

  // Files anywhere on the device (the registry store aside).
  int FilesWritten() {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(CurrentDevice().Root())) {
      // Names that start with a dot are skipped; every other regular file under the device root
      // counts, so 0 means the save wrote nothing.
      count += entry.is_regular_file() && entry.path().filename().string()[0] != '.';
    }
    return count;
  }

  QStringList Messages() {
    QStringList texts;
    for (const AskedQuestion& q : questions_->Asked()) {
      if (q.kind != QuestionKind::Message) continue;
      // A message box of any other caption, buttons or icon puts a marker before its text, so a
      // comparison with the expected texts fails.
      if (!q.caption.isEmpty() || q.buttons != kOk || q.icon != kIconWarning) texts << "<box of another form>";
      texts << q.text;
    }
    return texts;
  }

 private slots:
  void initTestCase() { qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8()); }

  void init() {
    device_ = std::make_unique<test::TempDevice>();
    // The Start Menu folder is needed by the chooser test; "\Windows\Gone" is never created, which
    // gives the missing-folder case.
    fs::create_directories(Host(u"\\Windows\\Start Menu"));
    test::ResetEditorState();
    questions_ = std::make_unique<ScriptedQuestions>();
    main_ = std::make_unique<MainWindow>();
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
  }

  void cleanup() {
    // Unexpected questions are checked first, then the main window goes before the questions and
    // the device it uses.
    QVERIFY2(questions_->Unexpected().isEmpty(), qPrintable(questions_->Unexpected().join("; ")));
    main_.reset();
    questions_.reset();
    device_.reset();
  }

  // The command opens the window modally over the main window with cleared
  // fields; the main list is hidden until the window closes.
  void theCommandOpensTheWindow() {
    // Old values are set beforehand, so the empty displays below show that opening the window
    // clears both fields.
    Shortcut() = ShortcutFields{u"#OLD", u"\\old.lnk"};
    bool seen = false;
    // The command runs the window modally and returns only when it closes, so the checks run from
    // a zero-delay timer inside that modal loop, and the Cancel at the end closes the window.
    QTimer::singleShot(0, this, [&] {
      auto* window = qobject_cast<SaveShortcutWindow*>(QApplication::activeModalWidget());
      QVERIFY(window);
      seen = true;
      QVERIFY(window->isModal());
      QCOMPARE(window->parentWidget(), main_.get());
      QVERIFY(!main_->Properties()->isVisible());
      QVERIFY(!main_->Properties()->isEnabled());
      PropertyList& list = *window->Properties();
      QVERIFY(list.isVisible());
      QCOMPARE(list.Tabs()->tabText(0), QStringLiteral("Save Shortcut"));
      QCOMPARE(list.Rows().size(), std::size_t{2});
      QCOMPARE(list.Rows()[0].label, Text(u"Zelmor command"));
      QCOMPARE(list.Rows()[1].label, Text(u"Shortcut filename"));
      QCOMPARE(list.Rows()[0].display, Text());
      QCOMPARE(list.Rows()[1].display, Text());
      QCOMPARE(list.Rows()[0].action, RowAction::kCommandChooser);
      QCOMPARE(list.Rows()[1].action, RowAction::kShortcutFileChooser);
      QCOMPARE(list.Panel().HintText(), QStringLiteral("Tap on item in list below"));
      QStringList bar;
      for (QAction* action : window->Bar()->actions()) bar << action->text();
      QCOMPARE(bar, QStringList({"Save", "Cancel"}));
      QVERIFY(window->DoneButton()->isVisible());
      window->Bar()->actions().at(1)->trigger();  // Cancel
    });
    main_->Command(kCmdSaveShortcut);
    // The flag proves that the timer ran; a failing QVERIFY inside the lambda only leaves the
    // lambda.
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(main_->Properties()->isVisible());
    QVERIFY(main_->Properties()->isEnabled());
  }

  // Save: the checks in order, the name as stored, the file's exact bytes.
  void save_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("written");  // empty: nothing written, the window stays
    // A missing ".lnk" is appended, while an extension typed in capitals is kept as typed.
    QTest::newRow("without extension") << "#TASKS" << "\\Windows\\tasks" << QStringList()
                                       << "\\Windows\\tasks.lnk";
    QTest::newRow("extension in capitals") << "\\Windows\\calc.exe" << "\\Windows\\Calc.LNK" << QStringList()
                                           << "\\Windows\\Calc.LNK";
    // The command is checked first: with both fields empty only the command message appears.
    QTest::newRow("no command") << "" << "\\Windows\\x" << QStringList({"Please enter Zelmor command!"})
                                << QString();
    QTest::newRow("nothing filled") << "" << "" << QStringList({"Please enter Zelmor command!"}) << QString();
    QTest::newRow("no file name") << "#TASKS" << "" << QStringList({"Please enter Shortcut filename!"})
                                  << QString();
  }

  void save() {
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);
    Shortcut() = ShortcutFields();
    SaveShortcutWindow window(main_.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    if (!command.isEmpty()) Type(list, 0, command);
    if (!file.isEmpty()) Type(list, 1, file);
    // One OK answer is scripted for each expected message; a message without one would be reported
    // by cleanup.
    for (int i = 0; i < messages.size(); ++i) questions_->AnswerMessage(kAnswerOk);
    window.Bar()->actions().at(0)->trigger();  // Save
    QCOMPARE(Messages(), messages);
    // On a failed check the window stays open, the main list stays hidden, and nothing is written.
    if (written.isEmpty()) {
      QVERIFY(window.isVisible());
      QVERIFY(!main_->Properties()->isVisible());
      QCOMPARE(FilesWritten(), 0);
      return;
    }
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(SaveShortcutWindow::kSave));
    QVERIFY(main_->Properties()->isVisible());
    // The file holds "1#" followed by the command, with no line end.
    QCOMPARE(Read(written.toStdU16String()), std::optional<std::string>("1#" + command.toStdString()));
    QCOMPARE(Shortcut().file, written.toStdU16String());
  }

  // The rows' choosers: the command chooser's command line becomes the
  // command, the shortcut-file chooser's file gets ".lnk".
  void choosersFillTheRows() {
    SaveShortcutWindow window(main_.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    // Two popup answers are queued in the order the command chooser asks them.
    questions_->AnswerPopup(2);   // "Command ..."
    questions_->AnswerPopup(12);  // "Tasks" of the button-command table
    list.Panel().BindRow(&list.Rows()[0]);
    QTest::mouseClick(list.Panel().Button(), Qt::LeftButton);
    // The chooser's command line becomes the row's command.
    QCOMPARE(Shortcut().command, Text(u":ZELMOR #TASKS"));
    // The file chooser returns a name without extension, and ".lnk" is appended to it.
    questions_->AnswerFile("\\Windows\\Start Menu\\Tasks");
    list.Panel().BindRow(&list.Rows()[1]);
    QTest::mouseClick(list.Panel().Button(), Qt::LeftButton);
    QCOMPARE(Shortcut().file, Text(u"\\Windows\\Start Menu\\Tasks.lnk"));
    // The file chooser was the last question asked, and it offered only "*.lnk" files.
    const AskedQuestion& chooser = questions_->Asked().last();
    QCOMPARE(chooser.kind, QuestionKind::File);
    QCOMPARE(chooser.request.filter, Text(u"*.lnk"));
    window.RunCommand(SaveShortcutWindow::kSave);
    QCOMPARE(Read(u"\\Windows\\Start Menu\\Tasks.lnk"), std::optional<std::string>("1#:ZELMOR #TASKS"));
  }

  // An existing shortcut is replaced whole: no old bytes, no line end.
  void anExistingShortcutIsReplaced() {
    // The old content is longer and ends in a line end, so any bytes left over from it would show
    // in the read back.
    std::ofstream(Host(u"\\Windows\\t.lnk"), std::ios::binary) << "1#a much longer command than before\r\n";
    SaveShortcutWindow window(main_.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Type(*window.Properties(), 0, "#TASKS");
    Type(*window.Properties(), 1, "\\Windows\\t");
    QTest::mouseClick(window.DoneButton(), Qt::LeftButton);  // the title bar's OK saves
    QCOMPARE(Read(u"\\Windows\\t.lnk"), std::optional<std::string>("1##TASKS"));
  }

  // A shortcut that cannot be written: one message names the file and the
  // reason, the old file stays whole, and the window stays with what was
  // entered.
  void aFailedWriteIsReported_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << "\\Windows\\t.lnk" << "The file is read-only.";
    QTest::newRow("folder missing") << "\\Windows\\Gone\\t.lnk" << "The folder does not exist.";
  }

  void aFailedWriteIsReported() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    // Both rows create a read-only "t.lnk"; in the missing-folder row its unchanged content is
    // still checked at the end.
    std::ofstream(Host(u"\\Windows\\t.lnk"), std::ios::binary) << "1#old";
    // Write permission is given back at the end of the function, so the temporary folder can be
    // removed.
    fs::permissions(Host(u"\\Windows\\t.lnk"), fs::perms::owner_read);
    SaveShortcutWindow window(main_.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Type(*window.Properties(), 0, "#TASKS");
    Type(*window.Properties(), 1, file);
    questions_->AnswerMessage(kAnswerOk);
    window.RunCommand(SaveShortcutWindow::kSave);
    // Exactly one question, the error box; nothing else is asked.
    QCOMPARE(questions_->Asked().size(), 1);
    const AskedQuestion& box = questions_->Asked().first();
    QCOMPARE(box.text, "Can't save " + file + "!\n" + reason);
    QCOMPARE(box.icon, unsigned(kIconError));
    QVERIFY(window.isVisible());
    // The entered command is kept after the failure.
    QCOMPARE(Shortcut().command, Text(u"#TASKS"));
    QCOMPARE(Read(u"\\Windows\\t.lnk"), std::optional<std::string>("1#old"));
    fs::permissions(Host(u"\\Windows\\t.lnk"), fs::perms::owner_all);
  }

  // Cancel and Escape clear both fields and write nothing.
  void cancelAndEscape_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel") << false;
    QTest::newRow("escape") << true;
  }

  void cancelAndEscape() {
    QFETCH(bool, escape);
    SaveShortcutWindow window(main_.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Type(*window.Properties(), 0, "#TASKS");
    Type(*window.Properties(), 1, "\\Windows\\t");
    if (escape) {
      // Escape is sent to the list view that has the window's focus.
      QTest::keyClick(window.Properties()->List(), Qt::Key_Escape);
    } else {
      window.Bar()->actions().at(1)->trigger();
    }
    QVERIFY(!window.isVisible());
    // Both fields are cleared even though both had been filled.
    QCOMPARE(Shortcut().command, Text());
    QCOMPARE(Shortcut().file, Text());
    QCOMPARE(FilesWritten(), 0);
    QVERIFY(main_->Properties()->isVisible());
    QVERIFY(questions_->Asked().isEmpty());
  }

  void everyControlHasAnAccessibleName() {
    SaveShortcutWindow window(main_.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    for (std::size_t row = 0; row < list.Rows().size(); ++row) {
      list.Panel().BindRow(&list.Rows()[row]);
      QVERIFY(list.Panel().Button()->isVisible());  // both rows have a chooser
      for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Parts named "qt_" are made by Qt inside a control, and hidden widgets are skipped, as in
        // the main window test.
        if (!widget->isVisible() || widget->objectName().startsWith("qt_")) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face);
        QVERIFY2(!face->text(QAccessible::Name).isEmpty(),
                 qPrintable(QStringLiteral("%1 (%2)").arg(widget->metaObject()->className(), widget->objectName())));
      }
    }
    // Unbinding at the end leaves no row bound when the window is destroyed.
    list.Panel().BindRow(nullptr);
  }

  void screenshots() {
    // Runs only when ZL_SCREENSHOTS names a folder; otherwise the test is skipped.
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    SaveShortcutWindow window(main_.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Type(*window.Properties(), 1, "\\Windows\\Start Menu\\Tasks");
    Type(*window.Properties(), 0, "#TASKS");
    // A short wait before the grab lets pending paint events run.
    QTest::qWait(200);
    QVERIFY(window.grab().save(dir + "/save_shortcut.png"));
    // With ZL_SCREENSHOT_PAUSE set, the window stays on screen for three more seconds.
    if (qEnvironmentVariableIsSet("ZL_SCREENSHOT_PAUSE")) QTest::qWait(3000);
  }
};

QTEST_MAIN(SaveShortcutTest)
#include "save_shortcut_test.moc"
