#include "zelmor/ui/device_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

namespace zl::zelmor::ui {

namespace {

struct DeviceFont {
  const char* family;
  const char* file;
};

// Where Debian's packages put faces of the handheld that are not on the
// font path.
constexpr DeviceFont kDeviceFonts[] = {
    {"Tahoma", "/usr/share/wine/fonts/tahoma.ttf"},
    {"Tahoma", "/usr/share/wine/fonts/tahomabd.ttf"},
};

}  // namespace

void AddDeviceFonts() {
  static const bool added = [] {
    const QStringList installed = QFontDatabase::families();
    for (const DeviceFont& font : kDeviceFonts) {
      if (installed.contains(QLatin1String(font.family), Qt::CaseInsensitive)) continue;
      const QString file = QLatin1String(font.file);
      if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);  // host path: the system's fonts
    }
    return true;
  }();
  (void)added;
}

QString FontStandInNotice(const QFont& font) {
  const QString wanted = font.family();
  const QString drawn = QFontInfo(font).family();
  if (wanted.isEmpty() || drawn.compare(wanted, Qt::CaseInsensitive) == 0) return {};
  return QStringLiteral("Font \"%1\" is not installed; \"%2\" stands in").arg(wanted, drawn);
}

}  // namespace zl::zelmor::ui
