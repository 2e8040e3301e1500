// The menu being edited in the menu editor: its items, the modified flag,
// the item clipboard and the undo history. Every change to the list is one
// operation here and one undo step, whatever started it (a label, a menu
// entry, the item editor, dragging a row).
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "menus/menu_item.h"

namespace zl {

// What one change does to the list, for whatever shows it.
struct MenuChange {
  enum class Kind {
    kReset,    // a whole new list
    kMoved,    // the row `at` now stands at `to`; the rows between shift by one
    kSpliced,  // `removed` rows at `at` gave way to `inserted` new ones
  };
  Kind kind = Kind::kReset;
  std::size_t at = 0;
  std::size_t to = 0;
  std::size_t removed = 0;
  std::size_t inserted = 0;
};

// Told before and after every change to the list.
class MenuEditsObserver {
 public:
  virtual ~MenuEditsObserver() = default;
  virtual void Changing(const MenuChange& change) = 0;
  virtual void Changed(const MenuChange& change) = 0;
};

class MenuEdits {
 public:
  // Undo steps kept; the oldest are forgotten first.
  static constexpr std::size_t kUndoDepth = 200;

  const MenuList& Items() const { return items_; }
  std::size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  // The one observer (nullptr: none).
  void SetObserver(MenuEditsObserver* observer) { observer_ = observer; }

  // Set by every change to the list; cleared only by a new MenuEdits (the
  // editor opening). Loading, saving and undoing leave it alone.
  bool Modified() const { return modified_; }
  void SetModified() { modified_ = true; }
  // Whether the list changed since it was loaded or last saved (undoing
  // counts as a change): leaving the menu then asks first.
  bool Unsaved() const { return unsaved_; }
  void MarkSaved() { unsaved_ = false; }

  // Replaces the items with a loaded menu, their lines composed, and
  // forgets the undo history. Every item's line stays composed from then on.
  void Load(MenuList items);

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
  std::size_t UndoSteps() const { return undo_.size(); }
  // Undo and Redo give the row to select afterwards (nothing: none).
  std::optional<std::size_t> Undo();
  std::optional<std::size_t> Redo();

 private:
  // One change, kept as what undoes it: a move back, or a splice that puts
  // `items` where the change put its rows. Undoing it turns it into what
  // redoes the change, and back.
  struct Step {
    MenuChange change;
    std::vector<MenuItem> items;  // a splice's rows to put back
    std::optional<std::size_t> before;  // row to select once undone
    std::optional<std::size_t> after;   // row to select once redone
  };
  // Keeps `step` as the newest undo step; sets the flag, forgets redo.
  void Record(Step step);
  // Carries out a step's change and makes the step its own reverse.
  void Apply(Step& step);
  // Moves one row, telling the observer.
  void MoveRow(std::size_t from, std::size_t to);
  // Takes `count` rows out at `at` and puts `items` there, telling the
  // observer; gives the rows taken out.
  std::vector<MenuItem> Splice(std::size_t at, std::size_t count, std::vector<MenuItem> items);
  void Changing(const MenuChange& change) {
    if (observer_) observer_->Changing(change);
  }
  void Changed(const MenuChange& change) {
    if (observer_) observer_->Changed(change);
  }

  MenuList items_;
  MenuItem clipboard_;
  bool modified_ = false;
  bool unsaved_ = false;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  MenuEditsObserver* observer_ = nullptr;
};

}  // namespace zl
