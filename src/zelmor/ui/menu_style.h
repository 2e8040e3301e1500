// The look of menus as a configuration asks for it, at a screen's dots per
// inch: fonts, colours and the sizes of rows, icons and separators, all in
// device pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include "config/configuration.h"

namespace zl::zelmor::ui {

// 0x00BBGGRR to a Qt colour; the top byte is not part of the colour.
QColor ToQColor(Colour colour);

// The pixel height of a font of `points` at `dpi`: points * dpi / 72,
// rounded, at least 1 and at most 400.
int FontPixels(int points, int dpi);

// A font of the configuration's face at a pixel size, in its type
// ('B' bold, 'I' italic, else normal), smoothed when ClearType is on.
QFont MenuFont(const Configuration& config, int pixels);

struct MenuStyle {
  int dpi = 96;
  QFont font;
  QFont captionFont;  // the menu font in bold
  int fontPixels = 0;

  QColor text, background, selection, greyed, selectedText, iconBackground, separator, caption;

  int frame = 1;          // border around the menu
  int iconSize = 0;       // 0: menus show text only
  int iconColumn = 0;     // width of the column the icons stand in
  bool iconColumnFilled = false;
  int textGap = 0;        // between icon column and text, and after the text
  int arrowWidth = 0;     // room for the sub-menu mark
  int rowHeight = 0;      // an item or a caption
  int separatorOffset = 0;
  int separatorLine = 0;  // thickness of the separator line; 0: none
  int controlHeight = 0;  // scroll and page rows
  int fixedWidth = 0;     // 0: as wide as the widest entry

  int SeparatorHeight() const { return 2 * separatorOffset + separatorLine; }
  int TextLeft() const { return frame + iconColumn + textGap; }
};

MenuStyle MakeMenuStyle(const Configuration& config, int dpi);

// Metrics of a font as it is drawn into the screen's image, which can
// differ from those of the host's screen.
QFontMetrics ImageFontMetrics(const QFont& font);

}  // namespace zl::zelmor::ui
