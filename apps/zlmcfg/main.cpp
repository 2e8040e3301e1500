// zlmcfg: the configuration editor.
#include <QApplication>
#include <cstdio>

#include "shell/ui/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("zlmcfg"));

  QStringList arguments = app.arguments();
  arguments.removeFirst();
  QString error;
  auto options = zl::ui::ParseStartOptions(arguments, &error);
  if (!options) {
    std::fprintf(stderr, "zlmcfg: %s\n%s", qPrintable(error), qPrintable(zl::ui::StartUsage()));
    return 2;
  }
  if (options->help) {
    std::fputs(qPrintable(zl::ui::StartUsage()), stdout);
    return 0;
  }
  if (!zl::ui::SetUpDevice(*options, QApplication::applicationDirPath(), &error)) {
    std::fprintf(stderr, "zlmcfg: %s\n", qPrintable(error));
    return 1;
  }
  return zl::ui::RunEditor(app, *options);
}
