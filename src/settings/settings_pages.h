// The settings pages of the main property list: the page table (order,
// labels, icons, the condition of the Task switch panel page) and, for every
// page, its fill operation, built from a table of row descriptors.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "settings/property_page.h"

namespace zl {

enum class PageCondition {
  kAlways,
  kNotPlatformVersion3,  // only when the platform's major version is not 3
};

// One entry of the page table.
struct SettingsPage {
  unsigned label;           // string-table id of the page's title
  unsigned icon;            // the page's icon resource
  PageCondition condition;
  PageFill fill;
  bool leave;               // gets a leave operation that does nothing
};

// String-table ids of the page titles, which also name the pages.
enum PageLabel : unsigned {
  kGeneralSettingsPage = 23,
  kMenuPage = 20171,
  kActivationAreaPage = 2,
  kIndicatorPage = 36,
  kTraybarIconsPage = 19,
  kCloseButtonPage = 20146,
  kTaskSwitchPanelPage = 20516,
  kColorsPage = 17,
  kFontsPage = 16,
  kHardwareButtonsPage = 20149,
};

// The whole page table, in the order the pages are added.
std::span<const SettingsPage> SettingsPageTable();

// The pages shown on a platform of that major version, in order; a page's
// place in this list is its position in the property list.
std::vector<const SettingsPage*> PagesForPlatform(int platformMajorVersion);

// The position of the page with that label, -1 when it is not shown.
int PagePosition(unsigned label, int platformMajorVersion);

// The fill operations of the pages (each adds its rows and returns 0).
std::int32_t FillGeneralSettingsPage(PageRows& rows);
std::int32_t FillMenuPage(PageRows& rows);
std::int32_t FillActivationAreaPage(PageRows& rows);
std::int32_t FillIndicatorPage(PageRows& rows);
std::int32_t FillTraybarIconsPage(PageRows& rows);
std::int32_t FillCloseButtonPage(PageRows& rows);
std::int32_t FillTaskSwitchPanelPage(PageRows& rows);
std::int32_t FillColorsPage(PageRows& rows);
std::int32_t FillFontsPage(PageRows& rows);

// Working values the pages bind rows to: the position of the configured
// menu-program language in its list, computed when the Menu page fills.
std::int32_t& MenuLanguagePosition();

}  // namespace zl
