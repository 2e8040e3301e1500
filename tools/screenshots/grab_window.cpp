// grab_window WINDOW-ID OUT.png: the picture of an X11 window as the X
// server holds it, for the README's screenshots.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: grab_window WINDOW-ID OUT.png\n");
    return 2;
  }
  bool ok = false;
  const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&ok, 0);
  if (!ok) {
    std::fprintf(stderr, "grab_window: not a window id: %s\n", argv[1]);
    return 2;
  }
  const QImage picture = app.primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
  if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "grab_window: cannot grab %s into %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
