// The menu being edited in the menu editor: its items, the modified flag,
// the item clipboard and the undo history. Every change to the list is one
// operation here and one undo step, whatever started it (a label, a menu
// entry, the item editor, dragging a row).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "menus/menu_item.h"

namespace zl {

class MenuEdits {
 public:
  // Undo steps kept; the oldest are forgotten first.
  static constexpr std::size_t kUndoDepth = 200;

  const MenuList& Items() const { return items_; }
  std::size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  // Set by every change to the list; cleared only by a new MenuEdits (the
  // editor opening). Loading, saving and undoing leave it alone.
  bool Modified() const { return modified_; }
  void SetModified() { modified_ = true; }

  // Replaces the items with a loaded menu and forgets the undo history.
  void Load(MenuList items);
  // Composes every item's line (before the list is shown or written).
  void ComposeLines();

  // Appends items at the end (one step, however many); false and no step
  // for none. Lines are composed.
  bool Append(std::vector<MenuItem> items);
  // Removes a row; false for a row that does not exist.
  bool Remove(std::size_t row);
  // Replaces a row with an edited item (line composed); false for a row
  // that does not exist. An item equal to the row still sets the flag but
  // makes no step.
  bool Replace(std::size_t row, MenuItem item);
  // Moves a row to stand at `to` (a position in the list after the move);
  // false, and nothing changed, when the row does not exist or stays where
  // it is. Up and Down are moves by one.
  bool Move(std::size_t from, std::size_t to);

  // Copy: empties the clipboard, then holds the row's item with its line
  // composed (nothing for a row that does not exist).
  void Copy(std::optional<std::size_t> row);
  // Paste: appends the clipboard's item; false when it is empty or a raw
  // line.
  bool Paste();
  const MenuItem& Clipboard() const { return clipboard_; }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Undo and Redo give the row to select afterwards (nothing: none).
  std::optional<std::size_t> Undo();
  std::optional<std::size_t> Redo();

 private:
  // One change: the list on the other side of it (before it while it is
  // on the undo stack, after it on the redo stack) and the row to select
  // on either side.
  struct Step {
    MenuList other;
    std::optional<std::size_t> before;
    std::optional<std::size_t> after;
  };
  // Records the list as it is, before a change; sets the flag.
  void Record(std::optional<std::size_t> before, std::optional<std::size_t> after);

  MenuList items_;
  MenuItem clipboard_;
  bool modified_ = false;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
};

}  // namespace zl
