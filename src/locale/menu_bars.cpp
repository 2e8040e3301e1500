/*
 * Keeps the program's own menu bars as flat constant row tables and turns them into MenuEntry
 * trees with the recursive Build. LookupMenuBar prefers the current language module's menu
 * resource and falls back to these tables when the module has none or it is empty.
 * MenuEditorMenuBar and MainMenuBar then put missing commands at the top of one sub-menu, which is
 * found by a command it holds. MenuCommandText searches the looked-up bar depth-first for a
 * command's text.
 */
#include "locale/menu_bars.h"

#include <algorithm>
#include <span>

#include "locale/language_module.h"
#include "locale/text_lookup.h"

namespace zl {
namespace {

// A menu bar as data: one row per entry, in order. Level 0 rows are the
// bar's own entries; a row with kind Popup opens a sub-menu that takes the
// following rows of the next level.
enum class Kind { Command, Separator, Popup };

// Rule for the tables: a deeper row must directly follow a popup one level above it, because Build
// stops at the first row whose level differs from the one it is building. Only Command rows use
// `id`.
struct Row {
  int level;
  Kind kind;
  unsigned id;
  const char16_t* text;
};

// Ties a menu resource id to its rows; the span refers to the constexpr arrays below, which live
// for the whole run.
struct Bar {
  unsigned id;
  std::span<const Row> rows;
};

// Short aliases keep each row table readable in columns.
constexpr Kind C = Kind::Command;
constexpr Kind S = Kind::Separator;
constexpr Kind P = Kind::Popup;

// For example, "Tasks list editor" is a level 1 popup that takes the two level 2 rows after it;
// "Extras" then starts a new level 1 popup.
constexpr Row kMainRows[] = {
    {0, P, 0, u"File "},
    {1, C, 20001, u"Open ..."},
    {1, S, 0, u""},
    {1, C, 20002, u"Save"},
    {1, C, 20003, u"Save as ..."},
    {1, S, 0, u""},
    {1, C, 20082, u"Save shortcut..."},
    {1, S, 0, u""},
    {1, C, 20009, u"Set as default"},
    {1, C, 20004, u"Restore default"},
    {1, S, 0, u""},
    {1, C, 20005, u"Exit"},
    {0, P, 0, u"Edit "},
    {1, C, 20016, u"Menu editor"},
    {1, C, 20719, u"Live preview\tF5"},
    {1, P, 0, u"Tasks list editor"},
    {2, C, 20076, u"\"Ignore tasks\" list"},
    {2, C, 20075, u"\"Not Close\" list"},
    {1, P, 0, u"Extras"},
    {2, C, 20078, u"Configuration as text file"},
    {1, S, 0, u""},
    {1, C, 20060, u"Help "},
};

constexpr Row kMenuEditorRows[] = {
    {0, P, 0, u"Menu"},
    {1, C, 20189, u"New"},
    {1, C, 20002, u"Save"},
    {1, C, 20058, u"Preview"},
    {1, S, 0, u""},
    {1, C, 20190, u"Delete"},
    {1, S, 0, u""},
    {1, C, 20060, u"Help"},
    {0, P, 0, u"Item"},
    {1, C, 20048, u"Add"},
    {1, S, 0, u""},
    {1, C, 20023, u"Delete"},
    {1, S, 0, u""},
    {1, C, 20080, u"Copy"},
    {1, C, 20081, u"Paste"},
    {1, C, 20046, u"Edit"},
    {1, S, 0, u""},
    {1, C, 20027, u"Up"},
    {1, C, 20031, u"Down"},
    {1, S, 0, u""},
    {1, C, 20079, u"Items list"},
};

// This bar has no popups: its level 0 commands are the bar's own entries.
constexpr Row kSaveCancelRows[] = {
    {0, C, 1, u"Save"},
    {0, C, 2, u"Cancel"},
};

constexpr Row kFileDialogRows[] = {
    {0, P, 0, u"Action"},
    {1, C, 1, u"OK"},
    {1, C, 2, u"Cancel"},
    {0, P, 0, u"Tools"},
    {1, C, 702, u"Switch window"},
    {1, C, 904, u"Report view"},
    {1, C, 906, u"List view"},
    {1, C, 905, u"Folder Up"},
};

// BuiltinMenuBar scans this list in order, so only the first bar with a given id is ever used.
constexpr Bar kBars[] = {
    {kMainMenuBar, kMainRows},
    {kMenuEditorMenuBar, kMenuEditorRows},
    {kSaveCancelMenuBar, kSaveCancelRows},
    {kFileDialogMenuBar, kFileDialogRows},
};

// Builds the entries of one level from rows[pos...] while they are at
// `level`; a popup takes the deeper rows that follow it.
std::vector<MenuEntry> Build(std::span<const Row> rows, std::size_t& pos, int level) {
  std::vector<MenuEntry> entries;
  // `pos` is shared with the recursive calls. After a popup's child call returns, `pos` already
  // stands past every deeper row. In kMainRows, the call for "File " consumes rows 1 to 11 and
  // stops at "Edit ", which this loop then reads.
  while (pos < rows.size() && rows[pos].level == level) {
    const Row& row = rows[pos++];
    MenuEntry entry;
    entry.text = row.text;
    entry.separator = row.kind == Kind::Separator;
    // Popups and separators keep id 0, as MenuEntry expects.
    if (row.kind == Kind::Command) entry.id = row.id;
    if (row.kind == Kind::Popup) entry.children = Build(rows, pos, level + 1);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::vector<MenuEntry> BuiltinMenuBar(unsigned id) {
  for (const Bar& bar : kBars) {
    if (bar.id != id) continue;
    // Each bar is built from its first row.
    std::size_t pos = 0;
    return Build(bar.rows, pos, 0);
  }
  return {};
}

std::vector<MenuEntry> LookupMenuBar(unsigned id) {
  if (const LanguageModule* module = CurrentLanguageModule()) {
    // An empty module menu also falls back, so a window always gets some menu bar. The module's
    // menu is returned as a copy.
    if (const auto* menu = module->Menu(id); menu && !menu->empty()) return *menu;
  }
  return BuiltinMenuBar(id);
}

namespace {

// Looks only at direct entries, not inside nested sub-menus.
bool Holds(const std::vector<MenuEntry>& entries, unsigned id) {
  return std::any_of(entries.begin(), entries.end(), [id](const MenuEntry& e) { return e.id == id; });
}

}  // namespace

namespace {

// Puts the entries of `ids` it lacks, then a separator, at the top of the
// menu of `bar` that holds `anchor`.
std::vector<MenuEntry> WithEntriesAtTop(std::vector<MenuEntry> bar, unsigned anchor,
                                        std::initializer_list<unsigned> ids) {
  // Only the first top-level menu whose direct entries hold `anchor` changes. If no menu holds it,
  // the bar is returned as it came.
  for (MenuEntry& menu : bar) {
    if (!Holds(menu.children, anchor)) continue;
    std::vector<MenuEntry> top;
    for (unsigned id : ids) {
      // The command id also serves as its text id. The fields follow MenuEntry's order: id, text,
      // separator, grayed, checked, children.
      if (!Holds(menu.children, id)) top.push_back(MenuEntry{id, LookupText(id), false, false, false, {}});
    }
    // When the menu already holds every id, no separator is added either.
    if (top.empty()) break;
    MenuEntry separator;
    separator.separator = true;
    top.push_back(separator);
    // Insertion keeps the order of `ids`. An Edit menu lacking all four commands would start Undo,
    // Redo, find setting, changed only, separator, "Menu editor".
    menu.children.insert(menu.children.begin(), top.begin(), top.end());
    break;
  }
  return bar;
}

}  // namespace

std::vector<MenuEntry> MenuEditorMenuBar() {
  // The Item menu is located as the menu that holds Add.
  return WithEntriesAtTop(LookupMenuBar(kMenuEditorMenuBar), kAddItemCommand, {kUndoCommand, kRedoCommand});
}

std::vector<MenuEntry> MainMenuBar() {
  return WithEntriesAtTop(LookupMenuBar(kMainMenuBar), kMenuEditorCommand,
                          {kUndoCommand, kRedoCommand, kFindSettingCommand, kChangedOnlyCommand});
}

namespace {

const MenuEntry* FindCommand(const std::vector<MenuEntry>& entries, unsigned command) {
  for (const MenuEntry& entry : entries) {
    // Only leaves match: separators and sub-menus are skipped, but their children are searched.
    // The first match in menu order wins.
    if (!entry.separator && entry.children.empty() && entry.id == command) return &entry;
    if (const MenuEntry* found = FindCommand(entry.children, command)) return found;
  }
  return nullptr;
}

}  // namespace

Text MenuCommandText(unsigned id, unsigned command) {
  // The bar is kept in a local so the pointer from FindCommand stays valid while the text is
  // copied.
  const std::vector<MenuEntry> bar = LookupMenuBar(id);
  const MenuEntry* entry = FindCommand(bar, command);
  if (!entry) return {};
  Text text = entry->text;
  // Every '&' is removed, so "&Save" gives "Save".
  std::erase(text, u'&');
  return text;
}

}  // namespace zl
