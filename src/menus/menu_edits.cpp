/*
 * Holds the edited menu list with its clipboard and undo and redo history. Append, Remove, Replace
 * and Move change the list through Splice or MoveRow, which tell the observer before and after.
 * Record then keeps a Step describing the reverse change. Undo and Redo pop a Step and let Apply
 * carry it out and turn it into its own reverse. They then push it onto the other deque, so one
 * step passes back and forth between them.
 */
#include "menus/menu_edits.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace zl {

void MenuEdits::Load(MenuList items) {
  const MenuChange reset;
  Changing(reset);
  items_ = std::move(items);
  for (MenuItem& item : items_) ComposeLine(item);
  unsaved_ = false;
  undo_.clear();
  redo_.clear();
  Changed(reset);
}

void MenuEdits::Record(Step step) {
  // At kUndoDepth steps the oldest is dropped, and any new edit discards the redo history.
  if (undo_.size() == kUndoDepth) undo_.pop_front();
  undo_.push_back(std::move(step));
  redo_.clear();
  modified_ = true;
  unsaved_ = true;
}

void MenuEdits::MoveRow(std::size_t from, std::size_t to) {
  MenuChange change;
  change.kind = MenuChange::Kind::kMoved;
  change.at = from;
  change.to = to;
  Changing(change);
  const auto first = items_.begin();
  // Rotating moves one row: on [A,B,C,D], from 1 to 3 gives [A,C,D,B] and from 3 to 1 gives
  // [A,D,B,C].
  if (from < to) {
    std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from + 1),
                first + static_cast<std::ptrdiff_t>(to + 1));
  } else {
    std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                first + static_cast<std::ptrdiff_t>(from + 1));
  }
  Changed(change);
}

std::vector<MenuItem> MenuEdits::Splice(std::size_t at, std::size_t count, std::vector<MenuItem> items) {
  MenuChange change;
  change.kind = MenuChange::Kind::kSpliced;
  change.at = at;
  change.removed = count;
  change.inserted = items.size();
  Changing(change);
  const auto where = items_.begin() + static_cast<std::ptrdiff_t>(at);
  std::vector<MenuItem> taken;
  if (count == items.size()) {
    // As many in as out: exchanged in place.
    std::swap_ranges(items.begin(), items.end(), where);
    // The swap leaves the old rows in `items`, which become the result.
    taken = std::move(items);
  } else {
    taken.assign(std::make_move_iterator(where), std::make_move_iterator(where + static_cast<std::ptrdiff_t>(count)));
    const auto after = items_.erase(where, where + static_cast<std::ptrdiff_t>(count));
    items_.insert(after, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  }
  Changed(change);
  return taken;
}

void MenuEdits::Apply(Step& step) {
  MenuChange& change = step.change;
  if (change.kind == MenuChange::Kind::kMoved) {
    MoveRow(change.at, change.to);
    // Swapping the ends makes the step move the row back next time: Move(1, 3) records at 3, to 1.
    // Undo moves row 3 to 1 and leaves at 1, to 3 for redo.
    std::swap(change.at, change.to);
    return;
  }
  // The rows Splice takes out are the ones the reverse puts back. Appending two rows at 5 records
  // removed 2, inserted 0. Undo takes them out into items and swaps to removed 0, inserted 2, so
  // redo splices them back.
  step.items = Splice(change.at, change.removed, std::move(step.items));
  std::swap(change.removed, change.inserted);
}

bool MenuEdits::Append(std::vector<MenuItem> items) {
  if (items.empty()) return false;
  for (MenuItem& item : items) ComposeLine(item);
  const std::size_t at = items_.size();
  const std::size_t count = items.size();
  Splice(at, 0, std::move(items));
  Step step;
  step.change = {MenuChange::Kind::kSpliced, at, 0, count, 0};
  step.after = items_.size() - 1;
  Record(std::move(step));
  return true;
}

bool MenuEdits::Remove(std::size_t row) {
  if (row >= items_.size()) return false;
  Step step;
  step.items = Splice(row, 1, {});
  step.change = {MenuChange::Kind::kSpliced, row, 0, 0, 1};
  step.before = row;
  Record(std::move(step));
  return true;
}

bool MenuEdits::Replace(std::size_t row, MenuItem item) {
  if (row >= items_.size()) return false;
  ComposeLine(item);
  // An unchanged item records no step and leaves unsaved_ as it was.
  if (item == items_[row]) {
    modified_ = true;
    return true;
  }
  std::vector<MenuItem> one;
  one.push_back(std::move(item));
  Step step;
  step.items = Splice(row, 1, std::move(one));
  step.change = {MenuChange::Kind::kSpliced, row, 0, 1, 1};
  step.before = row;
  step.after = row;
  Record(std::move(step));
  return true;
}

bool MenuEdits::Move(std::size_t from, std::size_t to) {
  if (from >= items_.size() || to >= items_.size() || from == to) return false;
  MoveRow(from, to);
  Step step;
  step.change = {MenuChange::Kind::kMoved, to, from, 0, 0};
  step.before = from;
  step.after = to;
  Record(std::move(step));
  return true;
}

void MenuEdits::Copy(std::optional<std::size_t> row) {
  // Cleared first, so a missing row leaves the clipboard empty.
  clipboard_ = MenuItem{};
  if (!row || *row >= items_.size()) return;
  ComposeLine(items_[*row]);
  clipboard_ = items_[*row];
}

bool MenuEdits::Paste() {
  // A pasted item goes through Append and so is one undo step.
  if (clipboard_.key.empty()) return false;
  return Append({clipboard_});
}

std::optional<std::size_t> MenuEdits::Undo() {
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  Apply(step);
  modified_ = true;
  unsaved_ = true;
  const auto row = step.before;
  redo_.push_back(std::move(step));
  return row;
}

std::optional<std::size_t> MenuEdits::Redo() {
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  Apply(step);
  modified_ = true;
  unsaved_ = true;
  const auto row = step.after;
  undo_.push_back(std::move(step));
  return row;
}

}  // namespace zl
