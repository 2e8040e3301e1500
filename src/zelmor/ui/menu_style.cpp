/*
 * Turns a configuration into a MenuStyle at a given dpi. Colours are unpacked from 0x00BBGGRR, the
 * font size goes from points to pixels, and the icon, gap, arrow, control and separator sizes are
 * scaled with Scale. The row height comes from the font's metrics as measured on an image, so it
 * matches the screen image the painter draws into.
 */
#include "zelmor/ui/menu_style.h"

#include <QImage>
#include <algorithm>

#include "zelmor/screen_geometry.h"

namespace zl::zelmor::ui {

QColor ToQColor(Colour colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

int FontPixels(int points, int dpi) {
  // Adding 36, half of 72, rounds to the nearest pixel, and the 64-bit product leaves no room for
  // overflow. For example, 10 points at 96 dpi gives (960 + 36) / 72 = 13, the rounding of 13.33.
  const std::int64_t pixels = (static_cast<std::int64_t>(std::clamp(points, 1, 400)) * dpi + 36) / 72;
  return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, 400));
}

QFontMetrics ImageFontMetrics(const QFont& font) {
  // One static 1x1 image is made once and serves as the paint device for every measurement.
  static const QImage device(1, 1, QImage::Format_RGB32);
  return QFontMetrics(font, &device);
}

QFont MenuFont(const Configuration& config, int pixels) {
  QFont font(QString::fromStdU16String(config.fontName));
  font.setPixelSize(pixels);
  font.setBold(config.fontType == u'B' || config.fontType == u'b');
  font.setItalic(config.fontType == u'I' || config.fontType == u'i');
  font.setStyleStrategy(config.clearType ? QFont::PreferAntialias : QFont::NoAntialias);
  return font;
}

MenuStyle MakeMenuStyle(const Configuration& config, int dpi) {
  MenuStyle s;
  s.dpi = dpi;
  s.fontPixels = FontPixels(config.fontSize, dpi);
  s.font = MenuFont(config, s.fontPixels);
  s.captionFont = s.font;
  s.captionFont.setBold(true);

  s.text = ToQColor(config.fgColor);
  s.background = ToQColor(config.bgColor);
  s.selection = ToQColor(config.slColor);
  s.greyed = ToQColor(config.gtColor);
  s.selectedText = ToQColor(config.htColor);
  s.iconBackground = ToQColor(config.ibColor);
  s.separator = ToQColor(config.spColor);
  s.caption = ToQColor(config.wnColor);

  const int lineHeight = ImageFontMetrics(s.font).height();
  // With skipIcons, iconSize and iconColumn stay 0, so TextLeft is frame + textGap and the row
  // height follows the text alone.
  if (!config.skipIcons) {
    s.iconSize = Scale(16, dpi);
    s.iconColumn = s.iconSize + 2 * Scale(3, dpi);
    s.iconColumnFilled = !config.noIconBg;
  }
  s.textGap = Scale(4, dpi);
  s.arrowWidth = Scale(8, dpi);
  // A row is as tall as the taller of a text line and an icon, plus a margin.
  s.rowHeight = std::max(lineHeight, s.iconSize) + Scale(4, dpi);
  // Offset and line come from the file in 96 dpi units; the line is stored
  // 2 more than the file shows.
  s.separatorOffset = std::clamp(Scale(config.sepLineOffset, dpi), 0, 200);
  // The clamps keep both values between 0 and 200, so a small or negative file value gives no line
  // instead of a negative size.
  s.separatorLine = std::clamp(Scale(config.sepLineHeight - 2, dpi), 0, 200);
  s.controlHeight = Scale(12, dpi);
  // A width of 0 or less leaves the menu as wide as its widest entry.
  s.fixedWidth = config.fixedWidth > 0 ? Scale(config.fixedWidth, dpi) : 0;
  return s;
}

}  // namespace zl::zelmor::ui
