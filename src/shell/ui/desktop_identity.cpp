#include "shell/ui/desktop_identity.h"

#include <QDir>
#include <QGuiApplication>

static void RegisterAppIcon() { Q_INIT_RESOURCE(app_icon); }

namespace zl::ui {

QIcon ApplicationIcon(const QString& desktopId, const QString& applicationDir) {
  // An installation under a prefix that XDG_DATA_DIRS does not name still
  // finds its own icons, beside its programs.
  const QString prefixIcons = QDir::cleanPath(applicationDir + QStringLiteral("/../share/icons"));  // host path: the installed icon theme beside the program
  QStringList paths = QIcon::themeSearchPaths();
  if (!paths.contains(prefixIcons)) {
    paths.prepend(prefixIcons);
    QIcon::setThemeSearchPaths(paths);
  }
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));
  RegisterAppIcon();
  QIcon builtIn;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    builtIn.addFile(QStringLiteral(":/app_icon/%1.png").arg(size), QSize(size, size));
  }
  return QIcon::fromTheme(desktopId, builtIn);
}

void SetDesktopNames(QGuiApplication& app, const QString& desktopId) {
  // The X11 window class is the application name; the Wayland app_id and
  // the startup notification use the desktop file name.
  app.setApplicationName(desktopId);
  app.setDesktopFileName(desktopId);
}

void SetDesktopIdentity(QGuiApplication& app, const QString& desktopId, const QString& applicationDir) {
  SetDesktopNames(app, desktopId);
  app.setWindowIcon(ApplicationIcon(desktopId, applicationDir));
}

}  // namespace zl::ui
