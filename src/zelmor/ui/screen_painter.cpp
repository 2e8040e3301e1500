#include "zelmor/ui/screen_painter.h"

#include <QPainterPath>
#include <QPolygon>

#include "locale/text_lookup.h"
#include "platform/text_ops.h"

namespace zl::zelmor::ui {

namespace {

// "Return": the label of the row that goes back a page.
constexpr unsigned kBackLabel = 20183;

QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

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

// The placeholders of the handheld's own pictures: "/WALLPAPER" a soft
// diagonal grain, "/TODAY" soft horizontal bands, over the menu colour.
void PaintSystemBackground(QPainter& painter, const QRect& rect, const QColor& background, const Text& word) {
  painter.fillRect(rect, background);
  QColor line = background.darker(106);
  painter.save();
  painter.setClipRect(rect);
  painter.setPen(QPen(line, 1));
  const int step = 6;
  if (CompareNoCase(word, u"/TODAY") == 0) {
    for (int y = rect.y(); y < rect.bottom(); y += step) painter.drawLine(rect.x(), y, rect.right(), y);
  } else {
    for (int d = -rect.height(); d < rect.width(); d += step) {
      painter.drawLine(rect.x() + d, rect.bottom(), rect.x() + d + rect.height(), rect.y());
    }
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

void PaintTaskBar(QPainter& painter, const Screen& screen, const PaintOptions& options) {
  if (screen.taskBarBottom <= 0) return;
  const QRect bar(0, 0, screen.width, std::min(screen.taskBarBottom, screen.height));
  painter.fillRect(bar, kTaskBarColour);
  QFont font;
  font.setPixelSize(std::max(1, bar.height() * 9 / 20));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(bar.adjusted(0, 0, -bar.height() / 4, 0), Qt::AlignRight | Qt::AlignVCenter, options.clock);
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

void PaintMenuBackground(QPainter& painter, ScreenState& state, const QRect& inner) {
  const Configuration& config = state.Config();
  const QColor background = state.Style().background;
  if (config.background.empty()) {
    painter.fillRect(inner, background);
  } else if (config.background.front() == u'/') {
    PaintSystemBackground(painter, inner, background, config.background);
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
  if (s.iconSize > 0 && entry.icon) {
    const QRect box(r.x() + (s.iconColumn - s.iconSize) / 2, r.y() + (r.height() - s.iconSize) / 2, s.iconSize,
                    s.iconSize);
    const QPixmap icon = state.Icons().Icon(*entry.icon, s.iconSize);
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

void PaintMenu(QPainter& painter, ScreenState& state, const MenuView& view) {
  const MenuStyle& s = state.Style();
  const QRect inner = view.rect.adjusted(s.frame, s.frame, -s.frame, -s.frame);
  painter.save();
  painter.setClipRect(view.rect);
  PaintMenuBackground(painter, state, inner);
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
  PaintTaskBar(painter, screen, options);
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
