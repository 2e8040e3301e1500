#include "shell/ui/desktop_identity.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

static void RegisterAppIcon() { Q_INIT_RESOURCE(app_icon); }

namespace zl::ui {

namespace {

// Whether a theme folder holds an icon of that name, in the theme in force
// or in hicolor, which every theme falls back to: a PNG or SVG in the
// "apps" folder of one of its sizes. Looking the name up in the theme reads
// the theme's index, which costs more than the rest of the start-up, so
// the theme is asked only when the icon is there.
bool ThemeHolds(const QString& name) {
  const QStringList files{QStringLiteral("apps/%1.png").arg(name), QStringLiteral("apps/%1.svg").arg(name)};
  QStringList themes{QStringLiteral("hicolor")};
  if (!QIcon::themeName().isEmpty() && QIcon::themeName() != themes.front()) themes << QIcon::themeName();
  for (const QString& base : QIcon::themeSearchPaths()) {
    for (const QString& theme : themes) {
      const QDir folder(base + QLatin1Char('/') + theme);  // host path: an icon theme folder
      const QStringList sizes = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);  // host path: the same
      for (const QString& size : sizes) {
        for (const QString& file : files) {
          const QString path = folder.filePath(size + QLatin1Char('/') + file);
          if (QFileInfo::exists(path)) return true;  // host path: an icon file of the theme
        }
      }
    }
  }
  return false;
}

// Watches the application for the first window exposed on the screen, then
// sets the application's icon once that window's first picture is drawn.
class IconOnceShown : public QObject {
 public:
  IconOnceShown(QGuiApplication& app, QString desktopId, QString applicationDir)
      : QObject(&app), desktopId_(std::move(desktopId)), applicationDir_(std::move(applicationDir)) {
    app.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      const auto* window = qobject_cast<QWindow*>(watched);
      if (window && window->isExposed()) {
        qApp->removeEventFilter(this);
        // Queued: the exposed window draws first.
        QMetaObject::invokeMethod(
            this,
            [this] {
              QGuiApplication::setWindowIcon(ApplicationIcon(desktopId_, applicationDir_));
              deleteLater();
            },
            Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  QString desktopId_;
  QString applicationDir_;
};

}  // namespace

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
  return ThemeHolds(desktopId) ? QIcon::fromTheme(desktopId, builtIn) : builtIn;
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

void SetDesktopIdentityOnceShown(QGuiApplication& app, const QString& desktopId, const QString& applicationDir) {
  SetDesktopNames(app, desktopId);
  new IconOnceShown(app, desktopId, applicationDir);
}

}  // namespace zl::ui
