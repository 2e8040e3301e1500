// One open menu: its entries, where it stands and which of its entries are
// shown in which rows. A menu taller than the room below the task bar
// either scrolls (arrow rows at top and bottom) or breaks into pages (a row
// to the next page at the bottom, and on later pages a "back" row at the
// top when the configuration asks for one).
#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <map>
#include <vector>

#include "zelmor/menu_model.h"
#include "zelmor/ui/menu_style.h"

namespace zl::zelmor::ui {

enum class RowKind { kEntry, kScrollUp, kScrollDown, kNextPage, kPreviousPage };

struct MenuRow {
  RowKind kind = RowKind::kEntry;
  int entry = -1;  // index into the menu's entries for kEntry
  QRect rect;      // device pixels, absolute
};

// How long menus are shown.
enum class LongMenus { kScroll, kPages, kPagesWithBack };

struct MenuView {
  Menu menu;
  QRect rect;               // the whole menu, frame included
  std::vector<MenuRow> rows;
  int first = 0;            // first entry shown
  std::vector<int> pageStarts;  // first entries of the pages before this one
  int selected = -1;        // selected entry, -1 none
  bool folder = false;      // built from a folder: rebuilt from name and mask
  Text mask;

  const MenuRow* RowAt(QPoint point) const;
  const MenuRow* RowOfEntry(int entry) const;
};

int EntryHeight(const MenuEntry& entry, const MenuStyle& style);

// The advances of texts measured before, by font: a menu built again for a
// change of values measures only the texts it has not measured in that
// font. Kept for a few fonts at a time.
class TextWidths {
 public:
  int Advance(const QFont& font, const QString& text);
  void Clear() { byFont_.clear(); }

 private:
  std::map<QString, QHash<QString, int>> byFont_;
};

// Width and height the menu needs, frame included: the fixed width or that
// of the widest entry, the height of all entries; at most the room's.
// `widths`: advances measured before, and where new ones are kept.
QSize MenuSize(const Menu& menu, const MenuStyle& style, QSize room, TextWidths* widths = nullptr);

// Fills view.rows for the entries from view.first on, within view.rect.
void LayOutRows(MenuView& view, const MenuStyle& style, LongMenus mode);

}  // namespace zl::zelmor::ui
