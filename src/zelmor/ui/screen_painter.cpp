#include "zelmor/ui/screen_painter.h"

#include <QPainterPath>
#include <QPolygon>

#include "locale/text_lookup.h"
#include "platform/text_ops.h"
#include "zelmor/ui/clock_text.h"

namespace zl::zelmor::ui {

namespace {

// "Return": the label of the row that goes back a page.
constexpr unsigned kBackLabel = 20183;
// The labels of the handheld's own pictures, which only stand in here.
constexpr unsigned kTodayLabel = 20716;
constexpr unsigned kWallpaperLabel = 20717;
// Their labels' pixel size at 96 dpi.
constexpr int kStandInLabelSize = 8;

QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

// The face of the texts the desktop stand-in adds to the screen (the
// clock, the date, the OK button, the labels of the handheld's own
// pictures): DejaVu Sans, the same on every desktop (fontconfig puts a sans
// face in its place where it is missing). A face asked for by name is
// matched once; under the desktop's generic name ("Sans Serif") every
// installed face is sorted again for each style drawn in it.
QFont StandInFont() { return QFont(QStringLiteral("DejaVu Sans")); }

// What stands in for a picture that cannot be shown: a frame with its
// diagonals.
void PaintPlaceholder(QPainter& painter, const QRect& rect, const QColor& colour) {
  painter.save();
  painter.setPen(QPen(colour, 1));
  painter.setBrush(Qt::NoBrush);
  const QRect r = rect.adjusted(0, 0, -1, -1);
  painter.drawRect(r);
  painter.drawLine(r.topLeft(), r.bottomRight());
  painter.drawLine(r.bottomLeft(), r.topRight());
  painter.restore();
}

// An image over a rectangle, stretched or tiled from its top left corner.
void PaintImage(QPainter& painter, const QRect& rect, const QImage& image, bool stretch) {
  if (stretch) {
    painter.drawImage(rect, image);
  } else {
    painter.drawTiledPixmap(rect, QPixmap::fromImage(image));
  }
}

// What a placeholder of the handheld's own pictures says it stands for.
QString StandInLabel(const Text& word) {
  const bool today = CompareNoCase(word, u"/TODAY") == 0;
  return QString::fromStdU16String(LookupText(today ? kTodayLabel : kWallpaperLabel));
}

QFont StandInLabelFont(int dpi) {
  QFont font = StandInFont();
  font.setPixelSize(Scale(kStandInLabelSize, dpi));
  font.setItalic(true);
  return font;
}

// The placeholders of the handheld's own pictures: "/WALLPAPER" a soft
// diagonal grain, "/TODAY" soft horizontal bands, over the menu colour, with
// a small label saying what they stand for in the bottom right corner of
// `labelBox` (where no icon column or scroll arrow stands), elided to fit.
void PaintSystemBackground(QPainter& painter, const QRect& rect, const QRect& labelBox, const QColor& background,
                           const Text& word, int dpi) {
  painter.fillRect(rect, background);
  QColor line = background.darker(106);
  painter.save();
  painter.setClipRect(rect);
  painter.setPen(QPen(line, 1));
  const int step = 6;
  const bool today = CompareNoCase(word, u"/TODAY") == 0;
  if (today) {
    for (int y = rect.y(); y < rect.bottom(); y += step) painter.drawLine(rect.x(), y, rect.right(), y);
  } else {
    for (int d = -rect.height(); d < rect.width(); d += step) {
      painter.drawLine(rect.x() + d, rect.bottom(), rect.x() + d + rect.height(), rect.y());
    }
  }
  const QRect box = labelBox.adjusted(Scale(2, dpi), Scale(2, dpi), -Scale(3, dpi), -Scale(2, dpi));
  painter.setFont(StandInLabelFont(dpi));
  if (box.height() >= painter.fontMetrics().height() && box.width() > 0) {
    painter.setPen(background.darker(140));
    const QString label = painter.fontMetrics().elidedText(StandInLabel(word), Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, label);
  }
  painter.restore();
}

void PaintTriangle(QPainter& painter, const QRect& box, bool up, bool right, const QColor& colour) {
  const int size = std::max(3, std::min(box.width(), box.height()) / 3);
  const QPoint c = box.center();
  QPolygon triangle;
  if (right) {
    triangle << QPoint(c.x() - size / 2, c.y() - size) << QPoint(c.x() - size / 2, c.y() + size)
             << QPoint(c.x() + size / 2, c.y());
  } else if (up) {
    triangle << QPoint(c.x() - size, c.y() + size / 2) << QPoint(c.x() + size, c.y() + size / 2)
             << QPoint(c.x(), c.y() - size / 2);
  } else {
    triangle << QPoint(c.x() - size, c.y() - size / 2) << QPoint(c.x() + size, c.y() - size / 2)
             << QPoint(c.x(), c.y() + size / 2);
  }
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(triangle);
  painter.restore();
}

QFont BarFont(int pixels) {
  QFont font = StandInFont();
  font.setPixelSize(std::max(1, pixels));
  font.setBold(true);
  return font;
}

void PaintTaskBar(QPainter& painter, ScreenState& state, const PaintOptions& options) {
  const Screen& screen = state.GetScreen();
  const QDateTime moment = options.moment.isValid() ? options.moment : QDateTime::currentDateTime();
  if (screen.taskBarBottom > 0) {
    const QRect bar(0, 0, screen.width, std::min(screen.taskBarBottom, screen.height));
    painter.fillRect(bar, kTaskBarColour);
    if (options.clock) {
      painter.setFont(BarFont(bar.height() * 9 / 20));
      painter.setPen(Qt::white);
      painter.drawText(ToQRect(state.Clock()), Qt::AlignCenter | Qt::TextSingleLine,
                       ClockText(state.Config().timeFormat, moment.time()));
    }
  }
  if (options.clock) {
    painter.setFont(BarFont(Scale(11, screen.dpi)));
    painter.setPen(Qt::white);
    painter.drawText(DateLinePlace(screen), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     DateText(state.Config().dateFormat, moment.date()));
  }
}

// An icon in the middle of a cell; a crossed frame when it cannot be read.
void PaintIconIn(QPainter& painter, ScreenState& state, const QRect& cell, const IconRef& ref, int size,
                 const QColor& placeholder) {
  const QRect box(cell.x() + (cell.width() - size) / 2, cell.y() + (cell.height() - size) / 2, size, size);
  const QPixmap icon = state.Icons().Icon(ref, size);
  if (icon.isNull()) {
    PaintPlaceholder(painter, box, placeholder);
  } else {
    painter.drawPixmap(box, icon);
  }
}

void PaintArea(QPainter& painter, ScreenState& state) {
  const QRect area = ToQRect(state.Area());
  if (area.isEmpty()) return;
  const Configuration& config = state.Config();
  painter.fillRect(area, ToQColor(config.wnColor));
  if (!config.windowBitmap.empty()) {
    if (state.AreaImage().isNull()) {
      PaintPlaceholder(painter, area, ToQColor(config.fgColor));
    } else {
      PaintImage(painter, area, state.AreaImage(), config.windowBitmapStretch != 0);
    }
  }
  if (config.windowBorder) {
    painter.setPen(ToQColor(config.fgColor));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
  }
}

// Where a menu's rows leave the background free for a label of `size`:
// right of the icon column and between the scroll or page rows; below the
// last entry when there is room, else beside the text of an entry, the
// lowest with room for the whole label or else the one with the most
// (separators and captions take their whole row).
QRect LabelBox(const MenuStyle& s, const MenuView& view, const QRect& inner, QSize size) {
  QRect box = inner.adjusted(std::max(s.iconColumn, 0), 0, 0, 0);
  std::vector<const MenuRow*> entries;
  for (const MenuRow& row : view.rows) {
    if (row.kind == RowKind::kScrollUp || row.kind == RowKind::kPreviousPage) {
      box.setTop(std::max(box.top(), row.rect.bottom() + 1));
    } else if (row.kind != RowKind::kEntry) {
      box.setBottom(std::min(box.bottom(), row.rect.top() - 1));
    } else {
      entries.push_back(&row);
    }
  }
  if (entries.empty() || box.bottom() - entries.back()->rect.bottom() >= size.height()) {
    if (!entries.empty()) box.setTop(entries.back()->rect.bottom() + 1);
    return box;
  }
  const QFontMetrics metrics = ImageFontMetrics(s.font);
  QRect best;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const MenuRow& row = **it;
    const MenuEntry& entry = view.menu.entries[row.entry];
    if (entry.kind != EntryKind::kItem) continue;
    const int left = row.rect.x() + s.iconColumn + 2 * s.textGap +
                     metrics.horizontalAdvance(QString::fromStdU16String(entry.text));
    const int right = row.rect.right() - (entry.Opens() ? s.textGap + s.arrowWidth : 0);
    const QRect beside = QRect(QPoint(left, row.rect.top()), QPoint(right, row.rect.bottom())).intersected(box);
    if (beside.width() >= size.width()) return beside;
    if (beside.width() > best.width()) best = beside;
  }
  return best;
}

void PaintMenuBackground(QPainter& painter, ScreenState& state, const MenuView& view, const QRect& inner) {
  const Configuration& config = state.Config();
  const QColor background = state.Style().background;
  if (config.background.empty()) {
    painter.fillRect(inner, background);
  } else if (config.background.front() == u'/') {
    const int dpi = state.GetScreen().dpi;
    const QFontMetrics metrics = ImageFontMetrics(StandInLabelFont(dpi));
    const QSize label(metrics.horizontalAdvance(StandInLabel(config.background)) + Scale(5, dpi),
                      metrics.height() + Scale(4, dpi));
    PaintSystemBackground(painter, inner, LabelBox(state.Style(), view, inner, label), background,
                          config.background, dpi);
  } else if (state.BackgroundImage().isNull()) {
    painter.fillRect(inner, background);
    PaintPlaceholder(painter, inner, state.Style().greyed);
  } else {
    painter.fillRect(inner, background);
    const QImage& image = state.BackgroundImage();
    const bool small = image.width() < inner.width() || image.height() < inner.height();
    PaintImage(painter, inner, image, small && config.smallBitmapStretch != 0);
  }
}

void PaintEntry(QPainter& painter, ScreenState& state, const MenuView& view, const MenuRow& row) {
  const MenuStyle& s = state.Style();
  const MenuEntry& entry = view.menu.entries[row.entry];
  const QRect& r = row.rect;
  if (entry.kind == EntryKind::kSeparator) {
    if (s.separatorLine > 0) {
      const int left = r.x() + s.iconColumn + s.textGap;
      painter.fillRect(QRect(left, r.y() + s.separatorOffset, r.right() - s.textGap - left + 1, s.separatorLine),
                       s.separator);
    }
    return;
  }
  if (entry.kind == EntryKind::kCaption) {
    painter.fillRect(r, s.caption);
    painter.setFont(s.captionFont);
    painter.setPen(s.selectedText);
    painter.drawText(r.adjusted(s.textGap, 0, -s.textGap, 0), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdU16String(entry.text));
    return;
  }
  const bool selected = row.entry == view.selected;
  if (selected) painter.fillRect(r, s.selection);
  if (s.iconSize > 0 && (entry.icon || !entry.programIcon.empty())) {
    const QRect box(r.x() + (s.iconColumn - s.iconSize) / 2, r.y() + (r.height() - s.iconSize) / 2, s.iconSize,
                    s.iconSize);
    // The program's own icon, else the one of the item or its kind.
    QPixmap icon;
    if (!entry.programIcon.empty()) icon = state.Icons().ProgramIcon(entry.programIcon, s.iconSize);
    if (icon.isNull() && entry.icon) icon = state.Icons().Icon(*entry.icon, s.iconSize);
    if (icon.isNull()) {
      PaintPlaceholder(painter, box.adjusted(1, 1, -1, -1), s.greyed);
    } else {
      painter.drawPixmap(box, icon);
    }
  }
  const QColor colour = entry.greyed ? s.greyed : (selected ? s.selectedText : s.text);
  painter.setFont(s.font);
  painter.setPen(colour);
  const int right = r.right() - s.textGap - (entry.Opens() ? s.arrowWidth : 0);
  const QRect textBox(r.x() + s.iconColumn + s.textGap, r.y(), right - (r.x() + s.iconColumn + s.textGap) + 1,
                      r.height());
  const QString text = painter.fontMetrics().elidedText(QString::fromStdU16String(entry.text), Qt::ElideRight,
                                                        textBox.width());
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  if (entry.Opens()) {
    PaintTriangle(painter, QRect(r.right() - s.textGap - s.arrowWidth + 1, r.y(), s.arrowWidth, r.height()), false,
                  true, colour);
  }
}

void PaintControlRow(QPainter& painter, const MenuStyle& s, const MenuRow& row) {
  const bool up = row.kind == RowKind::kScrollUp || row.kind == RowKind::kPreviousPage;
  if (row.kind == RowKind::kPreviousPage) {
    painter.setFont(s.font);
    painter.setPen(s.text);
    painter.drawText(row.rect.adjusted(s.iconColumn + s.textGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdU16String(LookupText(kBackLabel)));
    PaintTriangle(painter, QRect(row.rect.x(), row.rect.y(), std::max(s.iconColumn, s.rowHeight), row.rect.height()),
                  true, false, s.text);
    return;
  }
  PaintTriangle(painter, row.rect, up, false, s.text);
}

}  // namespace

QRect DateLinePlace(const Screen& screen) {
  const int top = std::max(screen.taskBarBottom, 0) + Scale(4, screen.dpi);
  return QRect(Scale(4, screen.dpi), top, screen.width - Scale(8, screen.dpi), Scale(14, screen.dpi));
}

void PaintCloseButton(QPainter& painter, ScreenState& state) {
  const QRect button = ToQRect(state.CloseButton());
  if (button.isEmpty()) return;
  const Configuration& config = state.Config();
  // Without its own OK mode the menu program emulates the OK button over
  // the foreground program, which stands in as a dialog.
  const bool ok = !config.okModeOs;
  painter.save();
  painter.fillRect(button, state.CloseButtonColour());
  const QImage& skin = state.CloseSkin();
  if (!config.closeSkinImage.empty()) {
    if (skin.isNull() || skin.height() <= 0) {
      PaintPlaceholder(painter, button, Qt::white);
    } else {
      const int frames = std::max(1, skin.width() / skin.height());
      const int frame = std::min(ok ? 1 : 0, frames - 1);
      const int side = skin.width() / frames;
      painter.drawImage(button, skin, QRect(frame * side, 0, side, skin.height()));
    }
  } else {
    painter.setFont(BarFont(button.height() * (ok ? 9 : 12) / 20));
    painter.setPen(Qt::white);
    painter.drawText(button, Qt::AlignCenter | Qt::TextSingleLine,
                     ok ? QStringLiteral("ok") : QStringLiteral("\u00D7"));
  }
  painter.restore();
}

void PaintTray(QPainter& painter, ScreenState& state) {
  const int size = Scale(kTrayIconSize, state.GetScreen().dpi);
  for (const TraySlot& slot : state.Tray()) {
    PaintIconIn(painter, state, ToQRect(slot.place), slot.icon, size, Qt::white);
  }
}

void PaintTaskPanel(QPainter& painter, ScreenState& state) {
  const TaskPanel panel = state.Panel();
  const QRect place = ToQRect(panel.place);
  if (place.isEmpty()) return;
  const Configuration& config = state.Config();
  painter.save();
  painter.fillRect(place, ToQColor(config.ipColor));
  if (config.iconsPanelBorder) {
    painter.setPen(ToQColor(config.fgColor));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(place.adjusted(0, 0, -1, -1));
  }
  const int size = std::min(Scale(16, state.GetScreen().dpi), place.height());
  for (std::size_t i = 0; i < panel.cells.size(); ++i) {
    PaintIconIn(painter, state, ToQRect(panel.cells[i]), IconRef{{}, StandInPrograms()[i].icon}, size, Qt::white);
  }
  painter.restore();
}

void PaintMenu(QPainter& painter, ScreenState& state, const MenuView& view) {
  const MenuStyle& s = state.Style();
  const QRect inner = view.rect.adjusted(s.frame, s.frame, -s.frame, -s.frame);
  painter.save();
  painter.setClipRect(view.rect);
  PaintMenuBackground(painter, state, view, inner);
  if (s.iconColumnFilled && s.iconColumn > 0) {
    painter.fillRect(QRect(inner.x(), inner.y(), s.iconColumn, inner.height()), s.iconBackground);
  }
  for (const MenuRow& row : view.rows) {
    painter.setClipRect(row.rect.intersected(inner));
    if (row.kind == RowKind::kEntry) {
      PaintEntry(painter, state, view, row);
    } else {
      PaintControlRow(painter, s, row);
    }
  }
  painter.setClipRect(view.rect);
  painter.setPen(s.text);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(view.rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

void PaintScreen(QPainter& painter, ScreenState& state, const PaintOptions& options) {
  const Screen& screen = state.GetScreen();
  painter.save();
  painter.setClipRect(QRect(0, 0, screen.width, screen.height));
  painter.fillRect(QRect(0, 0, screen.width, screen.height), kDesktopColour);
  PaintTaskBar(painter, state, options);
  PaintTray(painter, state);
  PaintCloseButton(painter, state);
  PaintTaskPanel(painter, state);
  PaintIndicator(painter, state.Config(), ToQRect(state.Indicator()), screen.dpi);
  PaintArea(painter, state);
  for (const MenuView& view : state.Menus()) PaintMenu(painter, state, view);
  painter.restore();
}

QImage RenderScreen(ScreenState& state, const PaintOptions& options) {
  const Screen& screen = state.GetScreen();
  QImage image(std::max(screen.width, 1), std::max(screen.height, 1), QImage::Format_RGB32);
  image.fill(kDesktopColour);
  QPainter painter(&image);
  PaintScreen(painter, state, options);
  painter.end();
  return image;
}

}  // namespace zl::zelmor::ui
