/*
 * Sizes a menu and lays out its visible rows. MenuSize gives the menu's outer size from text
 * advances, kept in TextWidths so a rebuilt menu reuses earlier measurements. LayOutRows then cuts
 * view.rect into entry rows from view.first on, adding scroll or page rows when the entries do not
 * all fit. The rows it stores are what RowAt and RowOfEntry search.
 */
#include "zelmor/ui/menu_layout.h"

#include <algorithm>

namespace zl::zelmor::ui {

const MenuRow* MenuView::RowAt(QPoint point) const {
  for (const MenuRow& row : rows) {
    if (row.rect.contains(point)) return &row;
  }
  return nullptr;
}

const MenuRow* MenuView::RowOfEntry(int entry) const {
  for (const MenuRow& row : rows) {
    // Control rows carry no entry, so only kEntry rows are compared.
    if (row.kind == RowKind::kEntry && row.entry == entry) return &row;
  }
  return nullptr;
}

int EntryHeight(const MenuEntry& entry, const MenuStyle& style) {
  return entry.kind == EntryKind::kSeparator ? style.SeparatorHeight() : style.rowHeight;
}

int TextWidths::Advance(const QFont& font, const QString& text) {
  constexpr std::size_t kMostFonts = 8;
  const QString key = font.key();
  auto place = byFont_.find(key);
  if (place == byFont_.end()) {
    // A new font beyond eight drops the cache for all fonts, not just one.
    if (byFont_.size() >= kMostFonts) byFont_.clear();
    place = byFont_.emplace(key, QHash<QString, int>()).first;
  }
  auto known = place->second.constFind(text);
  if (known != place->second.constEnd()) return *known;
  const int advance = ImageFontMetrics(font).horizontalAdvance(text);
  place->second.insert(text, advance);
  return advance;
}

QSize MenuSize(const Menu& menu, const MenuStyle& style, QSize room, TextWidths* widths) {
  int width = style.fixedWidth;
  if (width == 0) {
    TextWidths once;
    TextWidths& measured = widths ? *widths : once;
    int widest = 0;
    bool opens = false;
    for (const MenuEntry& entry : menu.entries) {
      const QString text = QString::fromStdU16String(entry.text);
      if (entry.kind == EntryKind::kCaption) {
        // Captions are measured in the caption font, widened by the text gap and narrowed by the
        // icon column.
        widest = std::max(widest, measured.Advance(style.captionFont, text) + style.textGap - style.iconColumn);
      } else if (entry.kind == EntryKind::kItem) {
        widest = std::max(widest, measured.Advance(style.font, text));
      }
      opens = opens || entry.Opens();
    }
    // A pixel or two more than the advance: eliding measures exactly, the
    // advance is rounded.
    width = style.TextLeft() + widest + 2 + style.textGap + (opens ? style.arrowWidth : 0) + style.frame;
    // A menu of short or no texts is still at least four text gaps wider than the text's left
    // edge.
    width = std::max(width, style.TextLeft() + 4 * style.textGap + style.frame);
  }
  int height = 2 * style.frame;
  for (const MenuEntry& entry : menu.entries) height += EntryHeight(entry, style);
  const int least = 2 * style.frame + style.rowHeight;
  // Each side is capped by the room but never below a frame around one row: room height 10, frame
  // 1, row 20 gives 22.
  return {std::min(width, std::max(room.width(), least)), std::min(height, std::max(room.height(), least))};
}

void LayOutRows(MenuView& view, const MenuStyle& style, LongMenus mode) {
  view.rows.clear();
  const auto& entries = view.menu.entries;
  const int count = static_cast<int>(entries.size());
  // An empty menu keeps first at 0.
  view.first = std::clamp(view.first, 0, std::max(count - 1, 0));
  const int left = view.rect.x() + style.frame;
  const int width = view.rect.width() - 2 * style.frame;
  int top = view.rect.y() + style.frame;
  const int bottom = view.rect.bottom() + 1 - style.frame;

  int total = 0;
  for (const MenuEntry& entry : entries) total += EntryHeight(entry, style);
  const bool fits = total <= bottom - top;
  // A menu that fits needs no controls and always starts at its first entry.
  if (fits) view.first = 0;

  auto add = [&](RowKind kind, int entry, int height) {
    view.rows.push_back({kind, entry, QRect(left, top, width, height)});
    top += height;
  };
  const bool scroll = mode == LongMenus::kScroll && !fits;
  if (scroll) add(RowKind::kScrollUp, -1, style.controlHeight);
  // Only the pages-with-back mode gets a back row, and only after the first page.
  if (!fits && mode == LongMenus::kPagesWithBack && view.first > 0) {
    add(RowKind::kPreviousPage, -1, style.rowHeight);
  }
  // Room kept for the last control row.
  const int reserve = fits ? 0 : (scroll ? style.controlHeight : style.rowHeight);
  int i = view.first;
  for (; i < count; ++i) {
    const int height = EntryHeight(entries[i], style);
    const bool last = i == count - 1;
    // The last entry needs no room kept in page modes, since no next-page row follows it. Example:
    // rect 0 to 100, frame 1, rows 20, ten entries: entries 0 to 2 fit, entry 3 finds 18 pixels
    // and breaks.
    const int room = bottom - top - (last && !scroll ? 0 : reserve);
    // At least one entry is always shown, so every page moves on.
    if (height > room && i > view.first) break;
    add(RowKind::kEntry, i, height);
  }
  if (scroll) {
    // The scroll-down row is pinned to the bottom edge, not put right after the last entry.
    top = bottom - style.controlHeight;
    add(RowKind::kScrollDown, -1, style.controlHeight);
  } else if (!fits && i < count) {
    top = bottom - style.rowHeight;
    add(RowKind::kNextPage, -1, style.rowHeight);
  }
}

}  // namespace zl::zelmor::ui
