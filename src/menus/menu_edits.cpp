#include "menus/menu_edits.h"

#include <utility>

namespace zl {

void MenuEdits::Load(MenuList items) {
  items_ = std::move(items);
  undo_.clear();
  redo_.clear();
}

void MenuEdits::ComposeLines() {
  for (MenuItem& item : items_) ComposeLine(item);
}

void MenuEdits::Record(std::optional<std::size_t> before, std::optional<std::size_t> after) {
  if (undo_.size() == kUndoDepth) undo_.erase(undo_.begin());
  undo_.push_back({items_, before, after});
  redo_.clear();
  modified_ = true;
}

bool MenuEdits::Append(std::vector<MenuItem> items) {
  if (items.empty()) return false;
  Record(std::nullopt, items_.size() + items.size() - 1);
  for (MenuItem& item : items) {
    ComposeLine(item);
    items_.push_back(std::move(item));
  }
  return true;
}

bool MenuEdits::Remove(std::size_t row) {
  if (row >= items_.size()) return false;
  Record(row, std::nullopt);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}

bool MenuEdits::Replace(std::size_t row, MenuItem item) {
  if (row >= items_.size()) return false;
  ComposeLine(item);
  if (item == items_[row]) {
    modified_ = true;
    return true;
  }
  Record(row, row);
  items_[row] = std::move(item);
  return true;
}

bool MenuEdits::Move(std::size_t from, std::size_t to) {
  if (from >= items_.size() || to >= items_.size() || from == to) return false;
  Record(from, to);
  MenuItem item = std::move(items_[from]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
  return true;
}

void MenuEdits::Copy(std::optional<std::size_t> row) {
  clipboard_ = MenuItem{};
  if (!row || *row >= items_.size()) return;
  ComposeLine(items_[*row]);
  clipboard_ = items_[*row];
}

bool MenuEdits::Paste() {
  if (clipboard_.key.empty()) return false;
  return Append({clipboard_});
}

std::optional<std::size_t> MenuEdits::Undo() {
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  std::swap(items_, step.other);
  modified_ = true;
  const auto row = step.before;
  redo_.push_back(std::move(step));
  return row;
}

std::optional<std::size_t> MenuEdits::Redo() {
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  std::swap(items_, step.other);
  modified_ = true;
  const auto row = step.after;
  undo_.push_back(std::move(step));
  return row;
}

}  // namespace zl
