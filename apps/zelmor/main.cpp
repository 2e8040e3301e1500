// zelmor: a desktop stand-in for the Zelmor menu program. It draws the
// device screen, the activation area, the indicator and the menus as the
// configuration asks, and answers the editor's requests and notices.
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/device.h"
#include "shell/ui/desktop_identity.h"
#include "shell/ui/display_check.h"
#include "shell/ui/startup.h"
#include "zelmor/handover.h"
#include "zelmor/menu_model.h"
#include "zelmor/request.h"
#include "zelmor/ui/device_fonts.h"
#include "zelmor/ui/screen_painter.h"
#include "zelmor/ui/zelmor_window.h"

namespace {

using namespace zl;
using namespace zl::zelmor;
namespace zui = zl::zelmor::ui;

// The moment a picture shows: --clock and --date, each else now.
std::optional<QDateTime> PictureMoment(const ProgramOptions& options) {
  QDateTime moment = QDateTime::currentDateTime();
  if (options.date) {
    const QDate date = QDate::fromString(QString::fromStdString(*options.date), Qt::ISODate);
    if (!date.isValid()) return std::nullopt;
    moment.setDate(date);
  }
  if (options.clock) moment.setTime(QTime::fromString(QString::fromStdString(*options.clock), QStringLiteral("HH:mm")));
  return moment;
}

int Render(const ProgramOptions& options) {
  const auto moment = PictureMoment(options);
  if (!moment) {
    std::fprintf(stderr, "zelmor: bad value for --date: %s\n", options.date->c_str());
    return 2;
  }
  zui::MenuProgram program(options.dpi);
  const Request request = ParseRequest(options.words);
  program.Apply(request);
  // A picture of a menu that is not there would show an empty menu.
  if (request.display || request.menu) {
    const Text menu = request.menu ? *request.menu : program.State().Config().menuFile;
    if (!MenuExists(menu)) {
      std::fprintf(stderr, "zelmor: menu file \"%s\" not found on the device root %s\n", ToUtf8(menu).c_str(),
                   CurrentDevice().Root().string().c_str());
      return 1;
    }
  }
  if (!program.State().FontNotice().isEmpty()) {
    std::fprintf(stderr, "zelmor: %s\n", qPrintable(program.State().FontNotice()));
  }
  // What could not be read is named; the picture is drawn all the same.
  for (const QString& problem : program.Problems()) std::fprintf(stderr, "zelmor: %s\n", qPrintable(problem));
  for (int position : options.select) {
    QString status;
    if (!program.State().SelectAndTap(position, &status)) {
      std::fprintf(stderr, "zelmor: the menu shown has no entry %d\n", position);
      break;
    }
    if (!status.isEmpty()) std::printf("%s\n", qPrintable(status));
  }
  const QString out = QString::fromStdString(options.render->string());
  zui::PaintOptions paint;
  paint.moment = *moment;
  if (!zui::RenderScreen(program.State(), paint).save(out, "PNG")) {  // host path: the file --render names
    std::fprintf(stderr, "zelmor: cannot write %s\n", qPrintable(out));
    return 1;
  }
  return program.ConfigurationRead() ? 0 : 1;
}

// A live preview beside its editor: never handed over, never a target of
// notices.
int RunLivePreview(QApplication& app, const ProgramOptions& options) {
  auto directory = WindowDirectory::OpenDefault();
  zui::ZelmorWindow window(options.dpi, options.zoom);
  if (!directory || !window.RegisterLive(*directory, *options.live, options.owner)) {
    std::fprintf(stderr, "zelmor: the window directory cannot be used; the preview cannot follow its editor\n");
  }
  // The main menu open, so that the menus' fonts and colours show too.
  Request request = ParseRequest(options.words);
  request.display = true;
  window.Apply(request);
  if (options.at) window.move(options.at->first, options.at->second);
  window.show();
  return app.exec();
}

int RunWindow(QApplication& app, const ProgramOptions& options) {
  if (options.live) return RunLivePreview(app, options);
  auto directory = WindowDirectory::OpenDefault();
  if (directory) {
    if (auto running = RunningMenuProgram(*directory)) {
      const HandedRequest request{CurrentDevice().Root(), CurrentDevice().ProgramFolder(), options.words};
      if (HandOver(*directory, running->id, request)) return 0;
    }
  }
  zui::ZelmorWindow window(options.dpi, options.zoom);
  if (!directory || !window.Register(*directory, options.owner)) {
    std::fprintf(stderr, "zelmor: the window directory cannot be used; notices will not arrive\n");
  }
  window.Apply(ParseRequest(options.words));
  for (int position : options.select) {
    if (!window.Program().State().SelectAndTap(position)) break;
  }
  if (options.at) window.move(options.at->first, options.at->second);
  window.show();
  return app.exec();
}

std::optional<ProgramOptions> ReadOptions(const std::vector<std::string>& arguments) {
  std::string error;
  auto options = ParseProgramOptions(arguments, &error);
  if (!options) std::fprintf(stderr, "zelmor: %s\n%s", error.c_str(), ProgramUsage().c_str());
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  // --help, --version and bad options are answered before Qt starts, and
  // pictures are drawn without a display.
  std::optional<zl::ui::DisplayCheck> display;  // kept open while the program runs
  bool picture = false;
  {
    const auto options = ReadOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) return 2;
    if (options->version) {
      std::fputs("zelmor " ZL_VERSION "\n", stdout);
      return 0;
    }
    if (options->help) {
      std::fputs(ProgramUsage().c_str(), stdout);
      return 0;
    }
    picture = options->render.has_value();
    if (picture && !std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!picture) {
      display.emplace();
      if (display->Missing()) {
        std::fprintf(stderr, "zelmor: %s\n", display->Missing()->c_str());
        return 1;
      }
    }
  }
  QApplication app(argc, argv);
  if (picture) {
    zl::ui::SetDesktopNames(app, zl::ui::kZelmorDesktopId);  // no window, so no icon
  } else {
    zl::ui::SetDesktopIdentity(app, zl::ui::kZelmorDesktopId, QApplication::applicationDirPath());
  }
  app.setApplicationVersion(QStringLiteral(ZL_VERSION));
  zui::AddDeviceFonts();

  // Again without the options Qt took for itself.
  std::vector<std::string> arguments;
  for (const QString& argument : app.arguments().mid(1)) arguments.push_back(argument.toStdString());
  const auto options = ReadOptions(arguments);
  if (!options) return 2;
  zl::ui::StartOptions start;
  start.root = options->root;
  start.programFolder = options->programFolder;
  QString setupError;
  if (!zl::ui::SetUpDevice(start, QApplication::applicationDirPath(), &setupError)) {
    std::fprintf(stderr, "zelmor: %s\n", qPrintable(setupError));
    return 1;
  }
  return options->render ? Render(*options) : RunWindow(app, *options);
}
