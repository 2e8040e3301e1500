// zelmor: a desktop stand-in for the Zelmor menu program. It draws the
// device screen, the activation area, the indicator and the menus as the
// configuration asks, and answers the editor's requests and notices.
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/device.h"
#include "shell/ui/startup.h"
#include "zelmor/handover.h"
#include "zelmor/request.h"
#include "zelmor/ui/screen_painter.h"
#include "zelmor/ui/zelmor_window.h"

namespace {

using namespace zl;
using namespace zl::zelmor;
namespace zui = zl::zelmor::ui;

int Render(const ProgramOptions& options) {
  zui::MenuProgram program(options.dpi);
  program.Apply(ParseRequest(options.words));
  for (int position : options.select) {
    QString status;
    if (!program.State().SelectAndTap(position, &status)) {
      std::fprintf(stderr, "zelmor: the menu shown has no entry %d\n", position);
      break;
    }
    if (!status.isEmpty()) std::printf("%s\n", qPrintable(status));
  }
  const QString out = QString::fromStdString(options.render->string());
  if (!zui::RenderScreen(program.State()).save(out, "PNG")) {
    std::fprintf(stderr, "zelmor: cannot write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}

int RunWindow(QApplication& app, const ProgramOptions& options) {
  auto directory = WindowDirectory::OpenDefault();
  if (directory) {
    if (auto running = RunningMenuProgram(*directory)) {
      const HandedRequest request{CurrentDevice().Root(), CurrentDevice().ProgramFolder(), options.words};
      if (HandOver(*directory, running->id, request)) return 0;
    }
  }
  zui::ZelmorWindow window(options.dpi, options.zoom);
  if (!directory || !window.Register(*directory)) {
    std::fprintf(stderr, "zelmor: the window directory cannot be used; notices will not arrive\n");
  }
  window.Apply(ParseRequest(options.words));
  for (int position : options.select) {
    if (!window.Program().State().SelectAndTap(position)) break;
  }
  window.show();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures need no display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--render") == 0 && !std::getenv("QT_QPA_PLATFORM")) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
  }
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("zelmor"));

  std::vector<std::string> arguments;
  for (const QString& argument : app.arguments().mid(1)) arguments.push_back(argument.toStdString());
  std::string error;
  auto options = ParseProgramOptions(arguments, &error);
  if (!options) {
    std::fprintf(stderr, "zelmor: %s\n%s", error.c_str(), ProgramUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(ProgramUsage().c_str(), stdout);
    return 0;
  }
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
