#include "shell/ui/startup.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <ctime>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZL_CALLGRIND_MARK
#endif

#include "dialogs/editor_state.h"
#include "dialogs/ui/questions.h"
#include "locale/language_modules.h"
#include "locale/program_settings.h"
#include "platform/device.h"
#include "platform/device_setup.h"
#include "platform/window_directory.h"
#include "shell/ui/editor_questions.h"
#include "shell/ui/main_window.h"
#include "shell/ui/toolkit_translations.h"

namespace zl::ui {
namespace {

namespace fs = std::filesystem;

// The options, each with the StartOptions field its value goes to.
struct CommandLineOption {
  const char* name;
  void (*set)(StartOptions&, const QString&);
};

const CommandLineOption kOptions[] = {
    {"--root", [](StartOptions& o, const QString& v) { o.root = fs::path(v.toStdString()); }},
    {"--program-folder",
     [](StartOptions& o, const QString& v) { o.programFolder = v.toStdU16String(); }},
};

// For the start-up benchmark: with ZLMCFG_QUIT_AFTER_SHOW set, the editor
// prints "shown N" (N: CLOCK_MONOTONIC in nanoseconds) once its main window
// is first exposed on the screen, stays the variable's value in milliseconds
// (0 when empty), and quits. Under callgrind the count of instructions
// stops at that point.
class QuitAfterShow : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window && window->isExposed()) {
#ifdef ZL_CALLGRIND_MARK
        // Under callgrind started collecting, the count ends here: the
        // start-up up to the first shown window, without the quitting.
        CALLGRIND_TOGGLE_COLLECT;
#endif
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        window->removeEventFilter(this);
        const int linger = qEnvironmentVariableIntValue("ZLMCFG_QUIT_AFTER_SHOW");
        QTimer::singleShot(linger, qApp, &QCoreApplication::quit);
      }
    }
    return false;
  }
};

}  // namespace

QString StartUsage() {
  return QStringLiteral(
      "usage: zlmcfg [--root DIR] [--program-folder DEVPATH] [--] [FILE]\n"
      "       zlmcfg --help | --version\n"
      "  --root DIR              the host folder that stands for the device's \"\\\"\n"
      "                          (default: $XDG_DATA_HOME/zelmor/device, filled from\n"
      "                          the sample device at the first start)\n"
      "  --program-folder PATH   the editor's program folder on the device\n"
      "                          (default: \\Program Files\\Zelmor)\n"
      "  FILE                    the configuration file to open: a device path such as\n"
      "                          \"\\Program Files\\Zelmor\\zelmor.zcf\", or a host path\n"
      "                          beginning with /, ./ or ../ that lies under the root\n"
      "  --help                  show this text and end\n"
      "  --version               show the version and end\n");
}

std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString* error) {
  StartOptions options;
  int i = 0;
  for (; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (arg == QLatin1String("--")) {
      ++i;
      break;
    }
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      options.help = true;
      continue;
    }
    if (arg == QLatin1String("--version")) {
      options.version = true;
      continue;
    }
    if (!arg.startsWith(QLatin1String("--"))) break;
    const CommandLineOption* option = nullptr;
    QString value;
    bool hasValue = false;
    for (const CommandLineOption& s : kOptions) {
      const QString name = QLatin1String(s.name);
      if (arg == name) {
        option = &s;
      } else if (arg.startsWith(name + QLatin1Char('='))) {
        option = &s;
        value = arg.mid(name.size() + 1);
        hasValue = true;
      }
    }
    if (!option) {
      if (error) *error = QStringLiteral("unknown option %1").arg(arg);
      return std::nullopt;
    }
    if (!hasValue) {
      if (i + 1 >= arguments.size()) {
        if (error) *error = QStringLiteral("%1 needs a value").arg(arg);
        return std::nullopt;
      }
      value = arguments[++i];
    }
    if (value.isEmpty()) {
      if (error) *error = QStringLiteral("%1 needs a value").arg(QLatin1String(option->name));
      return std::nullopt;
    }
    option->set(options, value);
  }
  // The rest is the command line of the handheld program: one text, taken
  // as it stands (quotes included).
  options.commandLine = arguments.mid(i).join(QLatin1Char(' ')).toStdU16String();
  // A path longer than the current file path holds would open some other
  // file once cut; refuse it.
  if (options.commandLine.size() >= EditorState::kPathCapacity) {
    if (error) {
      *error = QStringLiteral("the file path is longer than %1 characters")
                   .arg(EditorState::kPathCapacity - 1);
    }
    return std::nullopt;
  }
  return options;
}

std::optional<fs::path> SampleDeviceImage(const QString& applicationDir) {
  return zl::SampleDeviceImage(fs::path(applicationDir.toStdString()));
}

bool SetUpDevice(const StartOptions& options, const QString& applicationDir, QString* error) {
  const auto message = SetUpCurrentDevice(options.root, options.programFolder, applicationDir.toStdString());
  if (message && error) *error = QString::fromStdString(*message);
  return !message;
}

bool HostFileToDevicePath(Text& commandLine, QString* error) {
  const QString line = QString::fromStdU16String(commandLine);
  if (!LooksLikeHostPath(line.toStdString())) return true;
  std::error_code ec;
  const fs::path host = fs::absolute(fs::path(line.toStdString()), ec);
  std::optional<Text> device;
  if (!ec) device = CurrentDevice().DevicePath(host);
  if (!device) {
    if (error) {
      *error = QStringLiteral("%1 is not on the device %2; copy it there or start with --root")
                   .arg(line, QString::fromStdString(CurrentDevice().Root().string()));
    }
    return false;
  }
  if (device->size() >= EditorState::kPathCapacity) {
    if (error) {
      *error = QStringLiteral("the file path is longer than %1 characters")
                   .arg(EditorState::kPathCapacity - 1);
    }
    return false;
  }
  commandLine = *device;
  return true;
}

bool HandOverToRunningCopy() {
  auto directory = WindowDirectory::OpenDefault();
  if (!directory) return false;
  // A record whose window no longer answers belongs to a copy that has
  // ended: the post drops it, and the search goes on with the next one.
  while (auto running = directory->FindWindow(kMainWindowClass)) {
    if (directory->Post(running->id, kBringToFrontMessage)) return true;
    // Still listed: the copy runs but its queue is full; it stays the one.
    if (directory->Window(running->id)) return true;
  }
  return false;
}

int RunEditor(QApplication& app, const StartOptions& options) {
  InstallEditorQuestions();
  EditorState& editor = Editor();
  // 1. The screen resolution: Qt's logical dots per inch. Qt itself scales
  // by the device pixel ratio, so sizes computed from it come out at the
  // screen's real density.
  if (QScreen* screen = app.primaryScreen()) {
    editor.dpiX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
    editor.dpiY = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
  }
  // 2. Another copy runs: it comes to the front, this one ends. The command
  // line is not passed on.
  if (HandOverToRunningCopy()) return 0;
  // 3. The command line is the current file path, unchanged (its length
  // was checked with the options). A file opened from the desktop arrives
  // as a host path: it becomes its device path, and one outside the device
  // is refused, on the terminal and in a message box, since a double click
  // has no terminal.
  Text commandLine = options.commandLine;
  QString error;
  if (!HostFileToDevicePath(commandLine, &error)) {
    std::fprintf(stderr, "zlmcfg: %s\n", qPrintable(error));
    Ask().Message(nullptr, QStringLiteral("zlmcfg"), error, kOk, kIconError);
    return 1;
  }
  editor.currentFile = commandLine;
  // 4. The start switches.
  ReadStartSwitches();
  // 5. The program path and its quoted form. The shell registration of the
  // handheld has no counterpart here: the window directory is how other
  // programs find the editor.
  editor.programPath = CurrentDevice().ProgramPath();
  editor.quotedProgramPath = u"\"" + editor.programPath + u"\"";
  // 6. The language module.
  ScanLanguageModules();
  ChooseLanguageModule();
  InstallToolkitTranslations();
  // 8. The main window; the start choice may end the editor before it shows.
  MainWindow window;
  if (window.Ended()) return 0;
  if (qEnvironmentVariableIsSet("ZLMCFG_QUIT_AFTER_SHOW")) {
    window.winId();  // makes the native window, to watch its first expose
    window.windowHandle()->installEventFilter(new QuitAfterShow(&window));
  }
  window.show();
  // 9. The message loop.
  app.exec();
  // 10. Every registry write has already been saved.
  return 0;
}

}  // namespace zl::ui
