// Two processes: the editor's live preview in this test, the menu program
// `zelmor` it starts beside the editor. Changes in the editor reach the
// preview's picture without Save, and the user's files and the menu
// program's files keep their bytes; the menu editor's Preview opens beside
// it, follows the list and closes with it.
#include <unistd.h>

#include <QComboBox>
#include <QtTest>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "config/configuration.h"
#include "platform/text_ops.h"
#include "locale/program_settings.h"
#include "locale/registry_ops.h"
#include "menus/handoff.h"
#include "menus/ui/menu_editor.h"
#include "platform/process.h"
#include "dialogs/editor_state.h"
#include "shell/ui/live_preview.h"
#include "shell/ui/main_window.h"
#include "dialogs/ui/preview_place.h"
#include "dialogs/ui/scripted_questions.h"
#include "zelmor/handover.h"
#include "zelmor/ui/menu_style.h"
#include "zelmor/ui/screen_painter.h"
#include "zelmor_test_support.h"

using namespace zl;
using namespace zl::zelmor;
using zl::zelmor::test::CountColour;
using zl::zelmor::test::InkBox;

namespace fs = std::filesystem;

namespace {

// Every file below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), root).string()] = bytes.str();
  }
  return files;
}

// The arguments a process was started with (its program left out).
QStringList ProcessArguments(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QStringList arguments = QString::fromStdString(bytes).split(QChar(u'\0'), Qt::SkipEmptyParts);
  if (!arguments.isEmpty()) arguments.removeFirst();
  return arguments;
}

}  // namespace

class LivePreviewProcessTest : public QObject {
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

  // The picture a window shows now.
  QImage Picture(std::optional<WindowId> window) {
    if (!window) return {};
    const fs::path file = PictureFile(*dir_, ::getpid());
    fs::remove(file);
    if (!dir_->Post(*window, {kPictureMessage, ::getpid(), 0})) return {};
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

  fs::path runtime_;
  std::optional<WindowDirectory> dir_;

 private slots:
  void initTestCase() {
    std::string pattern = (fs::temp_directory_path() / "zl-live-run-XXXXXX").string();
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
    for (const auto& w : dir_->TopLevelWindows()) dir_->Post(w.id, {kCloseMessage, 0, 0});
    WaitFor([&] { return dir_->TopLevelWindows().empty(); }, 10000);
    SetCompanionFolder({});
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  void settingsChangesReachThePreviewUnsaved() {
    zelmor::test::SampleDevice device;
    zl::ui::ScriptedQuestions questions;
    Switches() = ProgramSwitches();
    Switches().notask = 1;
    Editor() = EditorState();
    Editor().dpiX = Editor().dpiY = 96;
    Editor().currentFile = JoinDevicePath(ProgramFolder(), handoff::kConfigurationFile);
    Text cmdLine;
    RegGetString(Hive::CurrentUser, handoff::kRegistryKey, handoff::kDefaultConfigurationValue, cmdLine, 260);
    const auto before = Snapshot(device.Root());

    fs::path liveFile;
    {
      zl::ui::MainWindow editor;
      editor.show();
      // What else stands on the screen is switched off, so that the menu
      // alone is not desktop below the task bar.
      Config().iconsPanel = 0;
      Config().background.clear();
      editor.Command(zl::ui::kCmdLivePreview);
      zl::ui::LivePreview& preview = editor.Preview();
      QVERIFY(preview.IsOpen());
      liveFile = preview.File();
      QCOMPARE(liveFile.parent_path(), dir_->Folder());
      QVERIFY(WaitFor([&] { return preview.Window().has_value(); }));
      QImage picture;
      QVERIFY(WaitFor([&] {
        picture = Picture(preview.Window());
        return !picture.isNull() && !MenuBox(picture).isEmpty();
      }));
      const QRect menu = MenuBox(picture);
      const QRect area(0, 0, 26, 26);
      QVERIFY(CountColour(picture, area, QColor(0, 60, 140)) > 400);  // the sample's wnColor

      // A colour: the activation area.
      Config().wnColor = 0x000000C8;  // 200,0,0
      QVERIFY(WaitFor([&] {
        picture = Picture(preview.Window());
        return CountColour(picture, area, QColor(200, 0, 0)) > 400;
      }, 10000));
      // The font size: the menu grows.
      Config().fontSize = 14;
      QVERIFY(WaitFor([&] {
        picture = Picture(preview.Window());
        const QRect grown = MenuBox(picture);
        return grown.width() > menu.width() + 10;
      }, 10000));
      // The activation area's place.
      Config().windowX = 100;
      QVERIFY(WaitFor([&] {
        picture = Picture(preview.Window());
        return CountColour(picture, QRect(100, 0, 26, 26), QColor(200, 0, 0)) > 400 &&
               CountColour(picture, area, QColor(200, 0, 0)) == 0;
      }, 10000));
      // A second open shows the same window again.
      editor.Command(zl::ui::kCmdLivePreview);
      int live = 0;
      for (const auto& w : dir_->TopLevelWindows()) live += w.className == handoff::kLivePreviewClass;
      QCOMPARE(live, 1);
      QVERIFY(!RunningMenuProgram(*dir_));  // no notice or second start reaches it
    }
    // The preview closes with the editor and leaves nothing behind.
    QVERIFY(WaitFor([&] {
      for (const auto& w : dir_->TopLevelWindows()) {
        if (w.className == handoff::kLivePreviewClass) return false;
      }
      return true;
    }));
    QVERIFY(!fs::exists(liveFile));
    const auto after = Snapshot(device.Root());
    // The user's configuration, the default configuration, preview.tmp and
    // every other file of the device keep their bytes, apart from the
    // editor's own state in the registry store.
    auto withoutRegistry = [](std::map<std::string, std::string> files) {
      files.erase(".registry.reg");
      files.erase(".registry.lock");
      return files;
    };
    for (const auto& [name, bytes] : withoutRegistry(after)) {
      const auto was = before.find(name);
      QVERIFY2(was != before.end() && was->second == bytes, qPrintable(QString::fromStdString(name)));
    }
    QCOMPARE(withoutRegistry(after).size(), withoutRegistry(before).size());
    Text cmdLineAfter;
    RegGetString(Hive::CurrentUser, handoff::kRegistryKey, handoff::kDefaultConfigurationValue, cmdLineAfter, 260);
    QCOMPARE(cmdLineAfter, cmdLine);
    QVERIFY2(questions.Unexpected().isEmpty(), qPrintable(questions.Unexpected().join("; ")));
  }

  // The menu editor's Preview opens beside the editor, for this process,
  // follows the list, and closes with the editor.
  void theMenuEditorsPreviewFollowsTheListAndClosesWithIt() {
    zelmor::test::SampleDevice device;
    zl::ui::ScriptedQuestions questions;
    Switches() = ProgramSwitches();
    Editor() = EditorState();
    Editor().dpiX = Editor().dpiY = 96;
    std::optional<zl::ui::MenuEditor> menuEditor(std::in_place);
    QVERIFY(menuEditor->TemplatesLoaded());
    menuEditor->setGeometry(30, 40, 320, 420);
    menuEditor->show();
    const int index = menuEditor->NameBox()->findText(QStringLiteral("tools"));
    QVERIFY(index >= 0);
    menuEditor->NameBox()->setCurrentIndex(index);
    QCoreApplication::processEvents();
    menuEditor->RunCommand(zl::ui::MenuEditor::kPreview);
    QVERIFY(WaitFor([&] { return RunningMenuProgram(*dir_).has_value(); }));
    const WindowRecord opened = *RunningMenuProgram(*dir_);
    QCOMPARE(opened.title, handoff::EditorWindowTitle(::getpid()));
    // Asked to stand beside the editor, clear of it.
    const QPoint place = zl::ui::PreviewPlace(*menuEditor);
    QVERIFY(place.x() > menuEditor->frameGeometry().right());
    const QStringList arguments = ProcessArguments(opened.pid);
    QVERIFY2(arguments.contains(QStringLiteral("--at")), qPrintable(arguments.join(' ')));
    QCOMPARE(arguments.at(arguments.indexOf(QStringLiteral("--at")) + 1),
             QStringLiteral("%1,%2").arg(place.x()).arg(place.y()));

    auto window = [&] { return std::optional<WindowId>(RunningMenuProgram(*dir_)->id); };
    QImage picture;
    QVERIFY(WaitFor([&] {
      picture = Picture(window());
      return !picture.isNull() && !MenuBox(picture).isEmpty();
    }));
    const int height = MenuBox(picture).height();
    const fs::path previewFile = *CurrentDevice().HostPath(JoinDevicePath(ProgramFolder(), handoff::kPreviewFile));
    QVERIFY(fs::exists(previewFile));
    std::ifstream first(previewFile, std::ios::binary);
    const std::string shown((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());

    // Delete: the previewed menu loses a row, and preview.tmp is written.
    menuEditor->SelectRow(0);
    menuEditor->RunCommand(zl::ui::MenuEditor::kDeleteItem);
    QVERIFY(WaitFor([&] {
      picture = Picture(window());
      return !picture.isNull() && MenuBox(picture).height() < height;
    }, 10000));
    std::ifstream again(previewFile, std::ios::binary);
    QVERIFY(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()).size() <
            shown.size());
    // Undo: the row is back.
    menuEditor->RunCommand(zl::ui::MenuEditor::kUndo);
    QVERIFY(WaitFor([&] {
      picture = Picture(window());
      return !picture.isNull() && MenuBox(picture).height() == height;
    }, 10000));
    // The same window all along.
    QCOMPARE(RunningMenuProgram(*dir_)->id, opened.id);

    menuEditor.reset();
    QVERIFY(WaitFor([&] { return !RunningMenuProgram(*dir_); }, 10000));
    QVERIFY2(questions.Unexpected().isEmpty(), qPrintable(questions.Unexpected().join("; ")));
  }

  // A menu program the user had running takes the preview and stays when
  // the editor closes.
  void aRunningMenuProgramOutlivesTheEditor() {
    zelmor::test::SampleDevice device;
    zl::ui::ScriptedQuestions questions;
    Switches() = ProgramSwitches();
    Editor() = EditorState();
    QVERIFY(StartProcess(ZELMOR, {"--root", device.Root().string()}));
    QVERIFY(WaitFor([&] { return RunningMenuProgram(*dir_).has_value(); }));
    const WindowRecord users = *RunningMenuProgram(*dir_);
    {
      zl::ui::MenuEditor menuEditor;
      const int index = menuEditor.NameBox()->findText(QStringLiteral("tools"));
      QVERIFY(index >= 0);
      menuEditor.NameBox()->setCurrentIndex(index);
      QCoreApplication::processEvents();
      menuEditor.RunCommand(zl::ui::MenuEditor::kPreview);
      QVERIFY(WaitFor([&] {
        const QImage picture = Picture(users.id);
        return !picture.isNull() && !MenuBox(picture).isEmpty();
      }));
    }
    QTest::qWait(1500);  // longer than the owner check's interval
    QVERIFY(RunningMenuProgram(*dir_).has_value());
    QCOMPARE(RunningMenuProgram(*dir_)->id, users.id);
    int menuPrograms = 0;
    for (const auto& w : dir_->TopLevelWindows()) menuPrograms += w.className == handoff::kMenuProgramClass;
    QCOMPARE(menuPrograms, 1);
    dir_->Post(users.id, {kCloseMessage, 0, 0});
    QVERIFY(WaitFor([&] { return !RunningMenuProgram(*dir_); }, 10000));
    QVERIFY2(questions.Unexpected().isEmpty(), qPrintable(questions.Unexpected().join("; ")));
  }
};

QTEST_MAIN(LivePreviewProcessTest)
#include "live_preview_process_test.moc"
