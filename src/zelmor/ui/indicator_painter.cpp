// The battery and memory indicator in its three styles.
#include <algorithm>
#include <vector>

#include "platform/text_ops.h"
#include "zelmor/ui/menu_style.h"
#include "zelmor/ui/screen_painter.h"

namespace zl::zelmor::ui {

namespace {

struct Macro {
  // Template word, matched without regard to case.
  const char16_t* word;
  // The number the word is written as, and the level its bar shows.
  int level;
};

// The order here is the order of the bars in the graphic styles.
constexpr Macro kMacros[] = {
    {u"#IB", kBatteryLevel},
    {u"#IP", kProgramMemoryLevel},
    {u"#IF", kFileMemoryLevel},
    {u"#IS", kCardLevel},
};

// The levels the graphic styles show: battery, program memory, file memory,
// then one for each card, each only when the template names it.
std::vector<int> GraphicLevels(const Text& tmpl) {
  std::vector<int> levels;
  for (const Macro& macro : kMacros) {
    if (TextView(macro.word) == u"#IS") {
      // Every "#IS" gives a bar of its own; the other words add at most one bar each however often
      // they appear.
      for (std::size_t at = 0; (at = LowerText(tmpl).find(u"#is", at)) != Text::npos; at += 3) {
        levels.push_back(macro.level);
      }
    } else if (FindNoCase(tmpl, macro.word)) {
      levels.push_back(macro.level);
    }
  }
  return levels;
}

QColor LevelColour(const Configuration& config, int level) {
  // 100 or more is green, 75 to 99 white, 25 to 74 yellow, below 25 red.
  if (level >= 100) return ToQColor(config.bcolorGreen);
  if (level >= 75) return ToQColor(config.bcolorWhite);
  if (level >= 25) return ToQColor(config.bcolorYellow);
  return ToQColor(config.bcolorRed);
}

}  // namespace

QString IndicatorText(const Text& batteryTemplate) {
  QString out;
  const Text lower = LowerText(batteryTemplate);
  for (std::size_t i = 0; i < batteryTemplate.size();) {
    // The two characters backslash and n, in either case, become a line break.
    if (lower.compare(i, 2, u"\\n") == 0) {
      out += QLatin1Char('\n');
      i += 2;
      continue;
    }
    bool matched = false;
    for (const Macro& macro : kMacros) {
      const Text word = LowerText(macro.word);
      // Matching uses the lowered copy, but characters that match no word are copied from the
      // original template, so their case is kept.
      if (lower.compare(i, word.size(), word) != 0) continue;
      i += word.size();
      // "#IS[card]": the card's name goes with the macro.
      if (word == u"#is" && i < lower.size() && lower[i] == u'[') {
        const auto close = lower.find(u']', i);
        // The bracketed card name is dropped; an unclosed bracket drops the rest of the template.
        i = close == Text::npos ? lower.size() : close + 1;
      }
      out += QString::number(macro.level);
      matched = true;
      break;
    }
    if (!matched) out += QChar(batteryTemplate[i++]);
  }
  return out;
}

void PaintIndicator(QPainter& painter, const Configuration& config, const QRect& rect, int dpi) {
  if (rect.isEmpty()) return;
  // Clip and pen changes are confined to this call by the save and restore around them.
  painter.save();
  painter.setClipRect(rect);
  if (config.batteryStyle == 1 || config.batteryStyle == 2) {
    const auto levels = GraphicLevels(config.batteryTemplate);
    // Never zero, so the band arithmetic below always divides by at least one.
    const int n = std::max<int>(static_cast<int>(levels.size()), 1);
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
      QRect bar;
      if (config.batteryStyle == 1) {
        // Horizontal bars one below the other, filled from the left.
        const int top = rect.y() + rect.height() * i / n;
        const int bottom = rect.y() + rect.height() * (i + 1) / n;
        bar = QRect(rect.x(), top, rect.width() * levels[i] / 100, bottom - top);
      } else {
        // Upright bars side by side, filled from the bottom.
        const int left = rect.x() + rect.width() * i / n;
        const int right = rect.x() + rect.width() * (i + 1) / n;
        const int height = rect.height() * levels[i] / 100;
        // QRect::bottom() is one above the last row inside, so the added 1 makes the bar end on
        // the rectangle's lower edge.
        bar = QRect(left, rect.bottom() + 1 - height, right - left, height);
      }
      painter.fillRect(bar, LevelColour(config, levels[i]));
    }
  } else {
    // Styles other than 1 and 2 draw the template as text, centred on the background colour and
    // never bold.
    painter.fillRect(rect, ToQColor(config.bcolorBg));
    QFont font = MenuFont(config, FontPixels(config.batteryFontSize, dpi));
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(ToQColor(config.mfColor));
    painter.drawText(rect, Qt::AlignCenter, IndicatorText(config.batteryTemplate));
  }
  if (config.batteryBorder) {
    painter.setPen(ToQColor(config.mfColor));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one keeps the one-pixel outline inside the rectangle.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.restore();
}

}  // namespace zl::zelmor::ui
