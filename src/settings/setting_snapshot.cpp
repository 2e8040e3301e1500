#include "settings/setting_snapshot.h"

#include <utility>

#include "config/configuration.h"
#include "locale/language_modules.h"
#include "locale/program_settings.h"
#include "platform/device.h"
#include "settings/hardware_buttons_page.h"
#include "settings/row_field.h"

namespace zl {
namespace {

RowSnapshot ReadRow(const PropertyRow& row) {
  RowSnapshot snapshot{row.label, row.kind, {row.display, -1}};
  if (EditorOf(row.kind) == RowEditor::kDropDown) snapshot.value.current = row.current;
  return snapshot;
}

// The working values that filling a page computes or that rows of a shown
// page are bound to; put back when the snapshot is done.
class KeptWorkingValues {
 public:
  KeptWorkingValues()
      : menuLanguage_(MenuLanguagePosition()), editorLanguage_(EditorLanguagePosition()) {}
  ~KeptWorkingValues() {
    MenuLanguagePosition() = menuLanguage_;
    EditorLanguagePosition() = editorLanguage_;
  }
  KeptWorkingValues(const KeptWorkingValues&) = delete;
  KeptWorkingValues& operator=(const KeptWorkingValues&) = delete;

 private:
  std::int32_t menuLanguage_;
  std::int32_t editorLanguage_;
};

// The defaults in place of the values in use, for as long as it lives. The
// rows of a shown page point at these objects, not into them, so nothing
// they hold moves.
class DefaultsInPlace {
 public:
  DefaultsInPlace() : config_(DefaultConfiguration()), switches_() {
    std::swap(Config(), config_);
    std::swap(Switches(), switches_);
    EditorLanguagePosition() = 0;
  }
  ~DefaultsInPlace() {
    std::swap(Config(), config_);
    std::swap(Switches(), switches_);
  }
  DefaultsInPlace(const DefaultsInPlace&) = delete;
  DefaultsInPlace& operator=(const DefaultsInPlace&) = delete;

 private:
  Configuration config_;
  ProgramSwitches switches_;
};

// The Hardware Buttons page as its fill makes it, from a table of its own:
// the page's table holds the commands its rows are bound to.
PageSnapshot SnapshotButtons(bool defaults) {
  PageSnapshot page;
  HardwareButtonTable table;
  table.Read();
  if (CurrentDevice().Registry().LastError()) {
    page.push_back(RowSnapshot{});
    return page;
  }
  for (std::size_t i = 0; i < table.Count(); ++i) {
    const HardwareButton& button = table[i];
    page.push_back(RowSnapshot{button.name, RowKind::kText,
                               {defaults ? button.resetCommand : button.command, -1}});
  }
  return page;
}

SettingsSnapshot Snapshot(std::span<const SettingsPage* const> pages, bool defaults) {
  SettingsSnapshot snapshot;
  snapshot.reserve(pages.size());
  for (const SettingsPage* page : pages) {
    if (page->label == kHardwareButtonsPage) {
      snapshot.push_back(SnapshotButtons(defaults));
      continue;
    }
    PageRows rows;
    if (page->fill) page->fill(rows);
    rows.RefreshAll();
    PageSnapshot read;
    read.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      read.push_back(ReadRow(rows[i]));
      if (defaults) {
        const ConfigField* field = RowField(rows[i]);
        read.back().noDefault = field && !FieldDefaultText(*field);
      }
    }
    snapshot.push_back(std::move(read));
  }
  return snapshot;
}

}  // namespace

SettingsSnapshot SnapshotSettings(std::span<const SettingsPage* const> pages) {
  const KeptWorkingValues kept;
  return Snapshot(pages, false);
}

SettingsSnapshot SnapshotDefaults(std::span<const SettingsPage* const> pages) {
  const KeptWorkingValues kept;
  const DefaultsInPlace defaults;
  return Snapshot(pages, true);
}

const RowSnapshot* SnapshotAt(const SettingsSnapshot& snapshot, SettingPlace place) {
  if (place.page < 0 || static_cast<std::size_t>(place.page) >= snapshot.size()) return nullptr;
  const PageSnapshot& page = snapshot[static_cast<std::size_t>(place.page)];
  if (place.row < 0 || static_cast<std::size_t>(place.row) >= page.size()) return nullptr;
  return &page[static_cast<std::size_t>(place.row)];
}

bool TakesSettingValue(RowKind kind) {
  switch (EditorOf(kind)) {
    case RowEditor::kTextBox:
    case RowEditor::kNumberBox:
    case RowEditor::kDropDown:
      return true;
    case RowEditor::kPicker:
    case RowEditor::kNone:
      break;
  }
  return false;
}

bool ApplySettingValue(PropertyRow& row, const SettingValue& value) {
  switch (EditorOf(row.kind)) {
    case RowEditor::kTextBox:
    case RowEditor::kNumberBox:
      row.TakeText(value.shown);
      break;
    case RowEditor::kDropDown:
      if (row.kind == RowKind::kTextFromList) {
        // The bound text is always the list's first entry.
        if (row.choices.empty()) return false;
        row.choices[0] = value.shown;
        row.TakeChoice(0);
      } else {
        if (value.current < 0 || static_cast<std::size_t>(value.current) >= row.choices.size()) return false;
        row.TakeChoice(value.current);
      }
      break;
    case RowEditor::kPicker:
    case RowEditor::kNone:
      return false;
  }
  row.Commit();
  return true;
}

}  // namespace zl
