// The start choice: the dialog's answers, and what the main window does
// with each (settings go on; the menu editor, the favourites reset and
// Cancel end the editor with its state stored).
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/scripted_questions.h"
#include "locale/program_settings.h"
#include "menus/ui/menu_editor.h"
#include "menus/ui/start_choice.h"
#include "platform/files.h"
#include "platform/window_directory.h"
#include "shell/ui/main_window.h"
#include "test_support.h"

using namespace zl;
using zl::ui::StartChoice;

class StartChoiceTest : public QObject {
  Q_OBJECT

 private:
  // The temporary folder lives as long as the test object, so the path set in initTestCase stays
  // valid for every test.
  QTemporaryDir runtime_;
  std::unique_ptr<test::TempDevice> device_;
  std::unique_ptr<ui::ScriptedQuestions> questions_;

 private slots:
  void initTestCase() { qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8()); }
  void init() {
    device_ = std::make_unique<test::TempDevice>();
    questions_ = std::make_unique<ui::ScriptedQuestions>();
    // Copies the sample definition file from ZL_SAMPLE_DEVICE into each fresh device. The
    // dereference expects that read to succeed.
    device_->Write(u"\\Program Files\\Zelmor\\zelmor.0000.def",
                   *ReadFileBytes(std::filesystem::path(ZL_SAMPLE_DEVICE) / "Program Files" / "Zelmor" /
                                  "zelmor.0000.def"));
    // Resets the shared editor state and switches, so no test sees another's changes.
    Editor() = EditorState();
    Editor().programPath = u"\\Program Files\\Zelmor\\zlmcfg.exe";
    Switches() = ProgramSwitches();
  }
  void cleanup() {
    // Any question asked that was not scripted fails the test; the list of them is joined into the
    // message.
    QVERIFY2(questions_->Unexpected().isEmpty(), qPrintable(questions_->Unexpected().join("; ")));
    questions_.reset();
    device_.reset();
  }

  void dialogAnswers() {
    struct Case {
      const char* name;
      const char* option;  // ticked first, if any
      const char* button;  // clicked
      int result;
    };
    // The settings option is ticked by default. Cancel gives kStartCancelled even with "editMenus"
    // ticked.
    const Case cases[] = {
        {"continue unchanged", nullptr, "continue", ui::kStartSettings},
        {"title bar OK", nullptr, "doneButton", ui::kStartSettings},
        {"menus", "editMenus", "continue", ui::kStartEditMenus},
        {"favourites", "resetFavourites", "continue", ui::kStartResetFavourites},
        {"cancel", "editMenus", "cancel", ui::kStartCancelled},
    };
    for (const Case& c : cases) {
      StartChoice dialog;
      dialog.show();
      QVERIFY(dialog.Option(ui::kStartSettings)->isChecked());
      QCOMPARE(dialog.Choice(), int(ui::kStartSettings));
      if (c.option) dialog.findChild<QRadioButton*>(c.option)->click();
      dialog.findChild<QPushButton*>(c.button)->click();
      QVERIFY2(!dialog.isVisible(), c.name);
      QVERIFY2(dialog.Choice() == c.result, c.name);
    }
    StartChoice dialog;
    dialog.show();
    // Escape cancels, just as the Cancel button does.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.Choice(), int(ui::kStartCancelled));
    QCOMPARE(dialog.findChild<QRadioButton*>("editMenus")->text(), QString("Create/Edit menu"));
    // The option labels are compared exactly as written, spelling included.
    QCOMPARE(dialog.findChild<QRadioButton*>("resetFavourites")->text(), QString("Reset favorities list"));
  }

  // Keyboard only: the focus starts on the ticked option, the arrows move
  // the tick, Return continues with it, and Tab visits every control.
  void keyboardWalk() {
    // Starting on the settings option, Down ticks reset favourites and Up ticks edit menus. Return
    // then continues with that option.
    const struct {
      const char* name;
      QList<Qt::Key> keys;  // before Return
      int result;
    } cases[] = {
        {"return at once", {}, ui::kStartSettings},
        {"down", {Qt::Key_Down}, ui::kStartResetFavourites},
        {"up", {Qt::Key_Up}, ui::kStartEditMenus},
    };
    for (const auto& c : cases) {
      StartChoice dialog;
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      QCOMPARE(QApplication::focusWidget(), dialog.Option(ui::kStartSettings));
      for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QVERIFY2(!dialog.isVisible(), c.name);
      QVERIFY2(dialog.Choice() == c.result, c.name);
    }
    StartChoice dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QStringList stops;
    // Four Tabs from the ticked option visit Continue, Cancel and OK, then come back round to the
    // option.
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      stops << QApplication::focusWidget()->accessibleName();
    }
    QCOMPARE(stops, QStringList({"Continue", "Cancel", "OK", "Modify Zelmor settings"}));
  }

  void layoutAndNames() {
    for (int dpi : {96, 192}) {
      Editor().dpiX = Editor().dpiY = dpi;
      StartChoice dialog;
      dialog.resize(ui::ScaledX(240), ui::ScaledY(320));
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      // u is 16 design units scaled with rounding: 16 at 96 dpi, 32 at 192. Option height u*18/10
      // is 28 or 57, the step between options adds 2 or 4 (30 or 61), and Continue is u*15/10,
      // which is 24 or 48.
      const int u = (16 * dpi + 48) / 96;
      QCOMPARE(dialog.Option(1)->height(), u * 18 / 10);
      QCOMPARE(dialog.Option(2)->y() - dialog.Option(1)->y(), u * 18 / 10 + (2 * dpi + 48) / 96);
      QCOMPARE(dialog.findChild<QPushButton*>("continue")->height(), u * 15 / 10);
      for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (w->focusPolicy() != Qt::NoFocus) QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
      }
    }
    // Restores 96 dpi in the shared editor state for the later tests.
    Editor().dpiX = Editor().dpiY = 96;
  }

  void theMainWindowReacts() {
    // Favourites: the file goes, the notice is posted, the editor ends with
    // its state stored.
    auto directory = WindowDirectory::OpenDefault();
    QVERIFY(directory);
    // Registers a window named Zelmor so the test can read the notices posted to it.
    auto menuProgram = directory->Register(u"Zelmor", u"Zelmor", true);
    QVERIFY(menuProgram);
    // The file is written with a lower-case path, and the check below uses mixed case, so names
    // match regardless of case.
    device_->Write(u"\\program files\\zelmor\\zlmcfg.zmr", "fav\r\n");
    questions_->AnswerStart(ui::kStartResetFavourites);
    {
      ui::MainWindow window;
      // The start question is asked while the window is being built. Ended() is true when the
      // editor stops right away.
      QVERIFY(window.Ended());
    }
    QCOMPARE(device_->Dev().FileKind(u"\\Program Files\\Zelmor\\zlmcfg.zmr"), int(kNothing));
    const auto messages = menuProgram->ReadMessages();
    QCOMPARE(messages.size(), std::size_t{1});
    // Exactly one notice is posted, numbered 1427.
    QCOMPARE(messages[0].number, 1427u);

    // A missing favourites file: the notice all the same.
    questions_->AnswerStart(ui::kStartResetFavourites);
    { ui::MainWindow window; QVERIFY(window.Ended()); }
    // With the favourites file already gone, the notice is still posted once.
    QCOMPARE(menuProgram->ReadMessages().size(), std::size_t{1});

    // Cancel ends; settings go on.
    questions_->AnswerStart(ui::kStartCancelled);
    { ui::MainWindow window; QVERIFY(window.Ended()); }
    questions_->AnswerStart(ui::kStartSettings);
    { ui::MainWindow window; QVERIFY(!window.Ended()); }

    // The menu editor runs with help topic 73, then the editor ends.
    unsigned topicWhileOpen = 0;
    // The menu editor runs modally inside the MainWindow constructor. A timer set beforehand
    // therefore checks every 10 ms for the active modal MenuEditor, records the help topic while
    // it is open, then closes it with kDone.
    QTimer::singleShot(0, [&topicWhileOpen] {
      std::function<void()> close = [&topicWhileOpen, &close] {
        auto* editor = qobject_cast<ui::MenuEditor*>(QApplication::activeModalWidget());
        if (!editor) {
          QTimer::singleShot(10, close);
          return;
        }
        topicWhileOpen = Editor().helpTopic;
        editor->RunCommand(ui::MenuEditor::kDone);
      };
      close();
    });
    questions_->AnswerStart(ui::kStartEditMenus);
    {
      ui::MainWindow window;
      QVERIFY(window.Ended());
    }
    QCOMPARE(topicWhileOpen, 73u);
    // The help topic is 73 while the menu editor is open and 99 once it has closed.
    QCOMPARE(Editor().helpTopic, 99u);
  }
};

QTEST_MAIN(StartChoiceTest)
#include "start_choice_test.moc"
