/*
 * Holds the page table in the order pages are added and derives from it the pages a platform shows
 * and where each one sits. A page's position is its index in the filtered list, not in the table.
 * On a platform of major version 3 the Task switch panel page drops out, so Colors, Fonts and
 * Hardware Buttons each move one place forward. AddPreparedRows is the shared fill loop that the
 * page files build on.
 */
#include "settings/settings_pages.h"

#include "settings/hardware_buttons_page.h"
#include "settings/settings_pages_rows.h"

namespace zl {
namespace {

const SettingsPage kPages[] = {
    {kGeneralSettingsPage, 104, PageCondition::kAlways, FillGeneralSettingsPage, true},
    {kMenuPage, 124, PageCondition::kAlways, FillMenuPage, true},
    {kActivationAreaPage, 103, PageCondition::kAlways, FillActivationAreaPage, false},
    {kIndicatorPage, 106, PageCondition::kAlways, FillIndicatorPage, false},
    {kTraybarIconsPage, 105, PageCondition::kAlways, FillTraybarIconsPage, false},
    {kCloseButtonPage, 121, PageCondition::kAlways, FillCloseButtonPage, false},
    {kTaskSwitchPanelPage, 109, PageCondition::kNotPlatformVersion3, FillTaskSwitchPanelPage, false},
    {kColorsPage, 107, PageCondition::kAlways, FillColorsPage, false},
    {kFontsPage, 108, PageCondition::kAlways, FillFontsPage, false},
    {kHardwareButtonsPage, 122, PageCondition::kAlways, FillHardwareButtonsPage, false},
};

bool Shown(const SettingsPage& page, int platformMajorVersion) {
  switch (page.condition) {
    case PageCondition::kAlways: return true;
    case PageCondition::kNotPlatformVersion3: return platformMajorVersion != 3;
  }
  // A condition that matches no case falls through the switch to here, so the page is shown.
  return true;
}

}  // namespace

std::span<const SettingsPage> SettingsPageTable() { return kPages; }

std::vector<const SettingsPage*> PagesForPlatform(int platformMajorVersion) {
  std::vector<const SettingsPage*> pages;
  for (const SettingsPage& page : kPages) {
    if (Shown(page, platformMajorVersion)) pages.push_back(&page);
  }
  return pages;
}

// Example: Colors is index 7 in the table, so this returns 6 on version 3 and 7 elsewhere. A label
// that is not in the table also gives -1.
int PagePosition(unsigned label, int platformMajorVersion) {
  const auto pages = PagesForPlatform(platformMajorVersion);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i]->label == label) return static_cast<int>(i);
  }
  return -1;
}

namespace pages {

std::int32_t AddPreparedRows(PageRows& rows, std::span<const PreparedRow> table) {
  for (const PreparedRow& entry : table) {
    auto row = MakeRow(entry.rowDefinition);
    if (entry.prepare) {
      // The refresh follows the prepare step, so the row's display reflects the value and choices
      // that the step has just set.
      entry.prepare(*row);
      row->Refresh();
    }
    rows.AddRow(std::move(row));
  }
  return 0;
}

}  // namespace pages
}  // namespace zl
