// The undo history of the settings: one step per user action, each the
// settings it changed with their values before and after. A step is found
// by comparing the snapshot taken when the action ended with the one taken
// when the previous action ended, so every way of changing a setting (typing,
// a choice, a chooser, a preset that sets several rows, a reset) records
// itself the same way.
#pragma once

#include <optional>
#include <vector>

#include "settings/setting_snapshot.h"

namespace zl {

struct SettingChange {
  SettingPlace place;
  SettingValue before;
  SettingValue after;
};

using SettingStep = std::vector<SettingChange>;

// The rows whose value differs between the two snapshots, in page and row
// order. Rows that only one of them holds are passed over.
SettingStep Differences(const SettingsSnapshot& before, const SettingsSnapshot& after);

class SettingHistory {
 public:
  // Starts over from `base`: nothing to undo or redo.
  void Reset(SettingsSnapshot base);
  // Ends a user action: what changed since the last snapshot becomes one
  // step and the steps undone before it can no longer be redone. False when
  // nothing changed.
  bool Checkpoint(SettingsSnapshot now);
  // Takes `now` as the last snapshot without recording a step (the values an
  // undo or redo has just put back).
  void Rebase(SettingsSnapshot now) { base_ = std::move(now); }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The step to take back (its `before` values are put back); it can then
  // be redone. Nothing when there is none.
  std::optional<SettingStep> Undo();
  // The step to do again (its `after` values are put back).
  std::optional<SettingStep> Redo();

  const SettingsSnapshot& Base() const { return base_; }

 private:
  SettingsSnapshot base_;
  std::vector<SettingStep> undo_;
  std::vector<SettingStep> redo_;
};

}  // namespace zl
