// Two processes: the editor's side of the hand-off (the menu editor's
// Preview, the main window's Save with its reload notice) in this test, the menu program
// `zelmor` started by it. The pictures the
// running window shows are asked for through the window directory.
#include <unistd.h>

#include <QComboBox>
#include <QtTest>
#include <cstdlib>

#include "config/config_reader.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/scripted_questions.h"
#include "locale/program_settings.h"
#include "menus/definitions.h"
#include "menus/handoff.h"
#include "menus/menu_file.h"
#include "menus/ui/menu_editor.h"
#include "platform/process.h"
#include "platform/text_ops.h"
#include "shell/ui/file_commands.h"
#include "shell/ui/main_window.h"
#include "zelmor/handover.h"
#include "zelmor/ui/menu_style.h"
#include "zelmor/ui/screen_painter.h"
#include "zelmor_test_support.h"

using namespace zl;
using namespace zl::zelmor;
using zl::zelmor::test::CountColour;
using zl::zelmor::test::InkBox;

namespace fs = std::filesystem;

class ZelmorProcessTest : public QObject {
  Q_OBJECT

 private:
  template <typename Done>
  bool WaitFor(Done done, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 50) {
      if (done()) return true;
      QTest::qWait(50);
    }
    return done();
  }

  // The picture the running window shows now.
  QImage Picture() {
    const auto running = RunningMenuProgram(*dir_);
    if (!running) return {};
    const fs::path file = PictureFile(*dir_, ::getpid());
    fs::remove(file);
    if (!dir_->Post(running->id, {kPictureMessage, ::getpid(), 0})) return {};
    if (!WaitFor([&] { return fs::exists(file); }, 10000)) return {};
    return QImage(QString::fromStdString(file.string()));
  }

  // Where the menu stands: what is not desktop below the task bar and the
  // date line (a 240 x 320 screen at 96 dpi).
  static QRect MenuBox(const QImage& image) {
    const QRgb desktop = zelmor::ui::kDesktopColour.rgb() & 0xFFFFFF;
    const int top = zelmor::ui::DateLinePlace(zelmor::Screen{}).bottom() + 1;
    return InkBox(image, image.rect().adjusted(0, top, 0, 0), [&](QRgb p) { return (p & 0xFFFFFF) != desktop; });
  }

  static void ChooseMenu(zl::ui::MenuEditor& editor, const QString& name) {
    const int index = editor.NameBox()->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    editor.NameBox()->setCurrentIndex(index);
    QCoreApplication::processEvents();  // the load of the chosen menu
  }

  int ZelmorWindows() const {
    int count = 0;
    for (const auto& w : dir_->TopLevelWindows()) count += w.className == handoff::kMenuProgramClass;
    return count;
  }

  fs::path runtime_;
  std::optional<WindowDirectory> dir_;

 private slots:
  void initTestCase() {
    std::string pattern = (fs::temp_directory_path() / "zl-zelmor-run-XXXXXX").string();
    QVERIFY(::mkdtemp(pattern.data()));
    runtime_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto dir = WindowDirectory::OpenDefault();
    QVERIFY(dir);
    dir_.emplace(*dir);
    SetCompanionFolder(fs::path(ZELMOR).parent_path());
  }

  void cleanupTestCase() {
    if (auto running = RunningMenuProgram(*dir_)) {
      dir_->Post(running->id, {kCloseMessage, 0, 0});
      WaitFor([&] { return !RunningMenuProgram(*dir_); }, 10000);
    }
    SetCompanionFolder({});
    // The menu program may still be taking its socket away as it ends.
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  void previewStartsTheMenuProgramAndSaveRedrawsIt() {
    zelmor::test::SampleDevice device;
    zl::ui::ScriptedQuestions questions;
    Switches() = ProgramSwitches();
    Switches().notask = 1;
    Editor() = EditorState();
    Editor().dpiX = Editor().dpiY = 96;

    // The menu editor's Preview: "preview.tmp" written, the menu program
    // started with the request.
    zl::ui::MenuEditor menuEditor;
    QVERIFY(menuEditor.TemplatesLoaded());
    ChooseMenu(menuEditor, QStringLiteral("main"));
    menuEditor.RunCommand(zl::ui::MenuEditor::kPreview);
    QVERIFY(FileKind(JoinDevicePath(ProgramFolder(), handoff::kPreviewFile)) == kFile);
    QVERIFY(WaitFor([&] { return RunningMenuProgram(*dir_).has_value(); }));
    const Text file = JoinDevicePath(ProgramFolder(), handoff::kConfigurationFile);
    QImage picture = Picture();
    QVERIFY(!picture.isNull());
    const QRect fullMenu = MenuBox(picture);
    QCOMPARE(fullMenu.bottom(), picture.height() - 1);  // the sample's corner: left bottom

    // The main window on the same file: a colour changed, then Save, which
    // writes the file and sends the reload notice.
    Editor().currentFile = file;
    {
      zl::ui::MainWindow editor;
      QCOMPARE(zelmor::ui::ToQColor(Config().bgColor), QColor(240, 244, 250));
      QVERIFY(CountColour(picture, fullMenu, zelmor::ui::ToQColor(Config().bgColor)) > 500);
      Config().bgColor = 0x00C0E0FF;
      QCOMPARE(zl::ui::SaveConfigurationCommand(editor), zl::ui::SaveOutcome::kWritten);
    }
    QVERIFY2(questions.Unexpected().isEmpty(), qPrintable(questions.Unexpected().join("; ")));
    Configuration config = DefaultConfiguration();
    QVERIFY(LoadConfiguration(config, TextView(file)));
    QCOMPARE(config.bgColor, Colour(0x00C0E0FF));
    const QColor after = zelmor::ui::ToQColor(config.bgColor);
    QVERIFY(WaitFor([&] {
      picture = Picture();
      return CountColour(picture, fullMenu, after) > 500;
    }, 10000));
    QCOMPARE(CountColour(picture, fullMenu, QColor(240, 244, 250)), 0);

    // A second preview, of another menu, goes to the running window: one
    // window, the new menu.
    ChooseMenu(menuEditor, QStringLiteral("tools"));
    menuEditor.RunCommand(zl::ui::MenuEditor::kPreview);
    QVERIFY(WaitFor([&] {
      picture = Picture();
      return !picture.isNull() && MenuBox(picture).height() < fullMenu.height() - 40;
    }, 10000));
    QCOMPARE(ZelmorWindows(), 1);
    QCOMPARE(MenuBox(picture).bottom(), picture.height() - 1);
    QVERIFY2(questions.Unexpected().isEmpty(), qPrintable(questions.Unexpected().join("; ")));
  }
};

QTEST_MAIN(ZelmorProcessTest)
#include "zelmor_process_test.moc"
