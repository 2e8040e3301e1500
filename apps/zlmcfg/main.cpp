// zlmcfg: the configuration editor.
#include <QApplication>
#include <cstdio>

#include "shell/ui/desktop_identity.h"
#include "shell/ui/display_check.h"
#include "shell/ui/startup.h"

namespace {

// --help, --version and bad options are answered before Qt starts, so they
// need no display. Qt's own options (single dash) end the option words here
// and are taken out by QApplication; the words are read again after it.
int AnswerWithoutDisplay(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QString error;
  auto options = zl::ui::ParseStartOptions(arguments, &error);
  if (!options) {
    std::fprintf(stderr, "zlmcfg: %s\n%s", qPrintable(error), qPrintable(zl::ui::StartUsage()));
    return 2;
  }
  if (options->version) {
    std::fputs("zlmcfg " ZL_VERSION "\n", stdout);
    return 0;
  }
  if (options->help) {
    std::fputs(qPrintable(zl::ui::StartUsage()), stdout);
    return 0;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (int rc = AnswerWithoutDisplay(argc, argv); rc >= 0) return rc;
  const zl::ui::DisplayCheck display;
  if (display.Missing()) {
    std::fprintf(stderr, "zlmcfg: %s\n", display.Missing()->c_str());
    return 1;
  }

  QApplication app(argc, argv);
  zl::ui::SetDesktopIdentityOnceShown(app, zl::ui::kEditorDesktopId, QApplication::applicationDirPath());
  app.setApplicationVersion(QStringLiteral(ZL_VERSION));

  QStringList arguments = app.arguments();
  arguments.removeFirst();
  QString error;
  auto options = zl::ui::ParseStartOptions(arguments, &error);
  if (!options) {
    std::fprintf(stderr, "zlmcfg: %s\n%s", qPrintable(error), qPrintable(zl::ui::StartUsage()));
    return 2;
  }
  if (!zl::ui::SetUpDevice(*options, QApplication::applicationDirPath(), &error)) {
    std::fprintf(stderr, "zlmcfg: %s\n", qPrintable(error));
    return 1;
  }
  return zl::ui::RunEditor(app, *options);
}
