// What every row of the settings pages shows, read without showing a page:
// each page is filled into a row list of its own and its rows are read. A
// snapshot of the values in use and one of the defaults let the editor find
// a setting on any page, mark the rows whose value differs, and put an
// earlier value back through its row.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "settings/property_row.h"
#include "settings/settings_pages.h"

namespace zl {

// A row's value as its editor shows it: the display after a refresh and,
// for rows edited with the drop-down list, the chosen entry.
struct SettingValue {
  Text shown;
  std::int32_t current = -1;
  bool operator==(const SettingValue&) const = default;
};

struct RowSnapshot {
  Text label;
  RowKind kind = RowKind::kCaption;
  SettingValue value;
  // In a snapshot of the defaults: the row edits a field that keeps its
  // value when the defaults are set (the main menu file, say), so it has
  // no default to differ from or to be reset to.
  bool noDefault = false;
};

using PageSnapshot = std::vector<RowSnapshot>;
using SettingsSnapshot = std::vector<PageSnapshot>;

// Where a setting lives: its page's position and its row's index.
struct SettingPlace {
  int page = 0;
  int row = 0;
  auto operator<=>(const SettingPlace&) const = default;
};

// The rows of every page in `pages` (positions in this order) with the
// values in use. Filling a page here changes nothing the pages shown rely
// on: the working values a fill computes are put back, and the hardware
// buttons are read into a table of their own.
SettingsSnapshot SnapshotSettings(std::span<const SettingsPage* const> pages);

// The same rows with every value at its default: the configuration's
// defaults, the program switches as a store without them reads them (0),
// both languages "Default", and each hardware button's reset command. Rows
// of fields without a default are marked `noDefault`.
SettingsSnapshot SnapshotDefaults(std::span<const SettingsPage* const> pages);

// The value at `place`; nothing outside the snapshot.
const RowSnapshot* SnapshotAt(const SettingsSnapshot& snapshot, SettingPlace place);

// True for the rows whose value the editor can set: every kind edited with
// the text box, the number box or the drop-down list.
bool TakesSettingValue(RowKind kind);

// Puts `value` into the row as its editor would (the text typed, the entry
// chosen) and commits it, after-commit included. False, leaving the row as
// it was, when the row cannot take the value.
bool ApplySettingValue(PropertyRow& row, const SettingValue& value);

}  // namespace zl
