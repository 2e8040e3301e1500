/*
 * Keeps the property list's row marks and the settings undo history in step with the values its
 * rows hold. Snapshots of the values in use and of the defaults are built only when asked for and
 * dropped when values may have changed; the saved snapshot is taken in Opened and Saved. Panel
 * edits set a pending flag, and the end of each edit folds the changes into one history step
 * through Checkpoint. Undo, redo and reset write values back through the rows with putting_ set,
 * so those writes record no step of their own.
 */
#include "settings/ui/settings_tracker.h"

#include <utility>

#include "settings/ui/property_list.h"

namespace zl::ui {

SettingsTracker::SettingsTracker(PropertyList& list, std::vector<const SettingsPage*> pages,
                                 QObject* parent)
    : QObject(parent), list_(list), pages_(std::move(pages)) {
  // Marks are asked for by row index only, so the place is built on the page shown at the time of
  // the call.
  list_.SetRowMarks([this](int index) { return Marks({list_.CurrentPage(), index}); });
  connect(&list_.Panel(), &ValuePanel::rowEdited, this, &SettingsTracker::ValuesChanged);
  connect(&list_.Panel(), &ValuePanel::editEnded, this, &SettingsTracker::Checkpoint);
  connect(&list_, &PropertyList::pageShown, this, [this] {
    // A page is shown again after a chooser or preset changed its values.
    ValuesChanged();
    // Values changed from outside the panel become their own step at once rather than waiting for
    // an editEnded.
    Checkpoint();
  });
  Opened();
}

void SettingsTracker::ValuesChanged() {
  // The next Current() reads the rows again instead of returning the stale snapshot.
  current_.reset();
  // Only the first change since a checkpoint sends historyChanged, since that is when CanUndo
  // turns true through pending_ with no step yet recorded.
  if (!putting_ && !pending_) {
    pending_ = true;
    emit historyChanged();
  }
  list_.MarksChanged();
  emit valuesChanged();
}

const SettingsSnapshot& SettingsTracker::Current() const {
  if (!current_) current_ = SnapshotSettings(pages_);
  return *current_;
}

const SettingsSnapshot& SettingsTracker::Defaults() const {
  if (!defaults_) defaults_ = SnapshotDefaults(pages_);
  return *defaults_;
}

void SettingsTracker::Opened() {
  pending_ = false;
  current_.reset();
  defaults_.reset();
  saved_ = Current();
  history_.Reset(Current());
  list_.MarksChanged();
  emit historyChanged();
  emit valuesChanged();
}

void SettingsTracker::Saved() {
  Checkpoint();
  saved_ = Current();
  list_.MarksChanged();
  emit valuesChanged();
}

void SettingsTracker::Checkpoint() {
  // BindRow inside PutValues emits editEnded; skipping here keeps the put values from becoming a
  // step, and Undo and Redo rebase instead.
  if (putting_) return;
  current_.reset();
  const bool wasPending = std::exchange(pending_, false);
  // historyChanged is sent even when no step was made, because CanUndo counted pending_, which is
  // now cleared.
  if (history_.Checkpoint(Current()) || wasPending) emit historyChanged();
}

void SettingsTracker::PutValues(const SettingStep& step, bool before) {
  if (step.empty()) return;
  putting_ = true;
  // The bound row is committed first, as when another row is bound.
  list_.Panel().BindRow(nullptr);
  for (const SettingChange& change : step) {
    list_.GoToPage(change.place.page);
    // If the page could not be shown, the change is skipped rather than written to a row of
    // another page.
    if (list_.CurrentPage() != change.place.page) continue;
    if (PropertyRow* row = list_.Rows().At(change.place.row)) {
      ApplySettingValue(*row, before ? change.before : change.after);
    }
  }
  const SettingPlace first = step.front().place;
  list_.GoToPage(first.page);
  list_.RefreshRows();
  list_.TapRow(first.row);
  // With putting_ still set this refreshes marks without setting pending_; putting_ is cleared
  // only afterwards.
  ValuesChanged();
  putting_ = false;
}

void SettingsTracker::Undo() {
  // An edit under way becomes its own step first, so undo takes back that edit rather than an
  // older step.
  Checkpoint();
  const auto step = history_.Undo();
  if (!step) return;
  PutValues(*step, true);
  current_.reset();
  // The history now matches what the rows actually stored after their commits.
  history_.Rebase(Current());
  emit historyChanged();
}

void SettingsTracker::Redo() {
  Checkpoint();
  const auto step = history_.Redo();
  if (!step) return;
  PutValues(*step, false);
  current_.reset();
  history_.Rebase(Current());
  emit historyChanged();
}

bool SettingsTracker::CanReset(SettingPlace place) const {
  const RowSnapshot* now = SnapshotAt(Current(), place);
  const RowSnapshot* byDefault = SnapshotAt(Defaults(), place);
  return now && byDefault && TakesSettingValue(now->kind) && now->kind == byDefault->kind &&
         !byDefault->noDefault && now->value != byDefault->value;
}

bool SettingsTracker::ResetRow(int index) {
  Checkpoint();
  const SettingPlace place{list_.CurrentPage(), index};
  if (!CanReset(place)) return false;
  const RowSnapshot* byDefault = SnapshotAt(Defaults(), place);
  // Both sides hold the default, so writing with before true stores it; the Checkpoint after, with
  // putting_ cleared, records it as one step.
  PutValues({SettingChange{place, byDefault->value, byDefault->value}}, true);
  Checkpoint();
  return true;
}

bool SettingsTracker::ResetPage() {
  Checkpoint();
  const int page = list_.CurrentPage();
  SettingStep step;
  for (int row = 0; row < static_cast<int>(list_.Rows().size()); ++row) {
    const SettingPlace place{page, row};
    if (!CanReset(place)) continue;
    const SettingValue value = SnapshotAt(Defaults(), place)->value;
    step.push_back(SettingChange{place, value, value});
  }
  if (step.empty()) return false;
  PutValues(step, true);
  Checkpoint();
  return true;
}

bool SettingsTracker::DiffersFromDefault(SettingPlace place) const { return CanReset(place); }

bool SettingsTracker::ChangedSinceSave(SettingPlace place) const {
  const RowSnapshot* now = SnapshotAt(Current(), place);
  const RowSnapshot* then = SnapshotAt(saved_, place);
  // Unlike CanReset, the row's kind is not compared with the saved one.
  return now && then && TakesSettingValue(now->kind) && now->value != then->value;
}

RowMarks SettingsTracker::Marks(SettingPlace place) const {
  RowMarks marks;
  marks.differsFromDefault = DiffersFromDefault(place);
  marks.changedSinceSave = ChangedSinceSave(place);
  if (marks.differsFromDefault) {
    marks.defaultText = QString::fromStdU16String(SnapshotAt(Defaults(), place)->value.shown);
  }
  return marks;
}

void SettingsTracker::GoTo(SettingPlace place) {
  list_.GoToPage(place.page);
  list_.TapRow(place.row);
}

}  // namespace zl::ui
