/*
 * Differences compares two snapshots row by row by position; SettingHistory keeps the last
 * snapshot and undo and redo stacks, and callers apply the returned values and then Rebase.
 */
#include "settings/setting_history.h"

#include <algorithm>

namespace zl {

SettingStep Differences(const SettingsSnapshot& before, const SettingsSnapshot& after) {
  SettingStep step;
  const std::size_t pages = std::min(before.size(), after.size());
  for (std::size_t p = 0; p < pages; ++p) {
    const std::size_t rows = std::min(before[p].size(), after[p].size());
    for (std::size_t r = 0; r < rows; ++r) {
      const RowSnapshot& was = before[p][r];
      const RowSnapshot& is = after[p][r];
      // A changed kind or label means a different row at that place, not a change of value.
      if (was.kind != is.kind || was.label != is.label || was.value == is.value) continue;
      step.push_back(SettingChange{{static_cast<int>(p), static_cast<int>(r)}, was.value, is.value});
    }
  }
  return step;
}

void SettingHistory::Reset(SettingsSnapshot base) {
  base_ = std::move(base);
  undo_.clear();
  redo_.clear();
}

bool SettingHistory::Checkpoint(SettingsSnapshot now) {
  SettingStep step = Differences(base_, now);
  // The base advances even when nothing changed, so the next step counts only from here.
  base_ = std::move(now);
  if (step.empty()) return false;
  undo_.push_back(std::move(step));
  // A new step drops whatever had been undone.
  redo_.clear();
  return true;
}

std::optional<SettingStep> SettingHistory::Undo() {
  if (undo_.empty()) return std::nullopt;
  SettingStep step = std::move(undo_.back());
  undo_.pop_back();
  // Copied, since the step is also returned to the caller.
  redo_.push_back(step);
  return step;
}

std::optional<SettingStep> SettingHistory::Redo() {
  if (redo_.empty()) return std::nullopt;
  SettingStep step = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(step);
  return step;
}

}  // namespace zl
