// Row tables of the pages whose rows are all bound to the configuration:
// Activation Area, Indicator, Traybar icons, Close Button, Task switch panel
// and Colors.
#include <array>

#include "config/colour.h"
#include "locale/text_lookup.h"
#include "settings/settings_pages.h"
#include "settings/settings_pages_rows.h"

namespace zl {
namespace {

using pages::Field;
using pages::kText;
using C = Configuration;

// Each table is added in order by AddRows, so an entry's index is its row index on the page.
// Labels 5 to 8, 20495 and 20496 are shared with the Indicator and Task switch panel tables.
const RowDefinition kActivationAreaRows[] = {
    {.kind = RowKind::kYesNo9, .label = 1, .value = Field(&C::showWindow)},
    {.kind = RowKind::kText, .label = 10, .value = Field(&C::menuFile), .capacity = kText,
     .action = RowAction::kMenuCommandChooser},
    {.kind = RowKind::kText, .label = 20116, .value = Field(&C::tapHoldMenu), .capacity = kText,
     .action = RowAction::kMenuCommandChooser},
    {.kind = RowKind::kNumber21, .label = 5, .value = Field(&C::windowX), .action = RowAction::kAreaPresets},
    {.kind = RowKind::kNumber21, .label = 6, .value = Field(&C::windowY), .action = RowAction::kAreaPresets},
    {.kind = RowKind::kNumber21, .label = 7, .value = Field(&C::windowWidth), .action = RowAction::kAreaPresets},
    {.kind = RowKind::kNumber21, .label = 8, .value = Field(&C::windowHeight), .action = RowAction::kAreaPresets},
    {.kind = RowKind::kYesNo9, .label = 20495, .value = Field(&C::windowFromRight), .description = 20495,
     .choices = 20493},
    {.kind = RowKind::kYesNo9, .label = 20496, .value = Field(&C::windowFromBottom), .description = 20496,
     .choices = 20494},
    {.kind = RowKind::kYesNo9, .label = 21, .value = Field(&C::windowBorder)},
    {.kind = RowKind::kText, .label = 27, .value = Field(&C::windowBitmap), .capacity = kText,
     .action = RowAction::kImageChooser},
    {.kind = RowKind::kYesNo9, .label = 20135, .value = Field(&C::windowBitmapStretch), .description = 20018,
     .choices = 20136},
};

// Its position rows offer the indicator presets where the Activation Area rows offer the area
// presets.
const RowDefinition kIndicatorRows[] = {
    {.kind = RowKind::kYesNo9, .label = 31, .value = Field(&C::batteryShown)},
    {.kind = RowKind::kText, .label = 32, .value = Field(&C::batteryMenu), .capacity = kText,
     .description = 33, .action = RowAction::kMenuCommandChooser},
    {.kind = RowKind::kText, .label = 20117, .value = Field(&C::batteryTapHoldMenu), .capacity = kText,
     .description = 20117, .action = RowAction::kMenuCommandChooser},
    {.kind = RowKind::kNumber21, .label = 5, .value = Field(&C::batteryX), .action = RowAction::kIndicatorPresets},
    {.kind = RowKind::kNumber21, .label = 6, .value = Field(&C::batteryY), .action = RowAction::kIndicatorPresets},
    {.kind = RowKind::kNumber21, .label = 7, .value = Field(&C::batteryWidth),
     .action = RowAction::kIndicatorPresets},
    {.kind = RowKind::kNumber21, .label = 8, .value = Field(&C::batteryHeight),
     .action = RowAction::kIndicatorPresets},
    {.kind = RowKind::kYesNo9, .label = 20495, .value = Field(&C::batteryFromRight), .description = 20495,
     .choices = 20493},
    {.kind = RowKind::kYesNo9, .label = 20496, .value = Field(&C::batteryFromBottom), .description = 20496,
     .choices = 20494},
    {.kind = RowKind::kYesNo9, .label = 34, .value = Field(&C::batteryStyle), .description = 34, .choices = 35},
    {.kind = RowKind::kYesNo9, .label = 20126, .value = Field(&C::batteryBorder)},
    {.kind = RowKind::kNumber21, .label = 20510, .value = Field(&C::batteryInterval), .description = 20511},
    {.kind = RowKind::kText, .label = 20509, .value = Field(&C::batteryTemplate), .capacity = kText,
     .description = 20513, .action = RowAction::kTemplateHelp},
};

const RowDefinition kCloseButtonRows[] = {
    {.kind = RowKind::kYesNo9, .label = 9, .value = Field(&C::closeButton)},
    {.kind = RowKind::kText, .label = 20137, .value = Field(&C::closeButtonMenu), .capacity = kText,
     .action = RowAction::kMenuCommandChooser},
    {.kind = RowKind::kYesNo9, .label = 20147, .value = Field(&C::showCloseOk)},
    {.kind = RowKind::kChoice10, .label = 20514, .value = Field(&C::minimise), .description = 20514,
     .choices = 20515},
    {.kind = RowKind::kYesNo9, .label = 20148, .value = Field(&C::okModeOs)},
    {.kind = RowKind::kYesNo9, .label = 20157, .value = Field(&C::closeButtonKill)},
    {.kind = RowKind::kText, .label = 20159, .value = Field(&C::closeSkinImage), .capacity = kText,
     .action = RowAction::kSkinChooser},
    {.kind = RowKind::kYesNo9, .label = 20502, .value = Field(&C::closeButtonSystemColour)},
};

// Unlike the area and indicator tables, its position rows have no preset action.
const RowDefinition kTaskSwitchPanelRows[] = {
    {.kind = RowKind::kYesNo9, .label = 20516, .value = Field(&C::iconsPanel)},
    {.kind = RowKind::kNumber21, .label = 5, .value = Field(&C::iconsPanelX)},
    {.kind = RowKind::kNumber21, .label = 6, .value = Field(&C::iconsPanelY)},
    {.kind = RowKind::kNumber21, .label = 7, .value = Field(&C::iconsPanelWidth)},
    {.kind = RowKind::kNumber21, .label = 8, .value = Field(&C::iconsPanelHeight)},
    {.kind = RowKind::kYesNo9, .label = 20495, .value = Field(&C::iconsPanelFromRight), .description = 20495,
     .choices = 20493},
    {.kind = RowKind::kYesNo9, .label = 20496, .value = Field(&C::iconsPanelFromBottom),
     .description = 20496, .choices = 20494},
    {.kind = RowKind::kYesNo9, .label = 20518, .value = Field(&C::iconsPanelBorder)},
};

// Traybar icons: two rows per slot; the label's "%d" becomes the slot number.
struct TrayRow {
  // The string-table id whose text holds the "%d" that SlotLabel fills in.
  unsigned label;
  // A pointer to an array member of the configuration; the fill indexes it with the slot number
  // minus 1.
  std::array<Text, kTraySlots> Configuration::*field;
  unsigned description;
  RowAction action;
};

// Within a slot, the command row comes before the icon row, so slot s has its rows at 2(s-1) and
// 2(s-1)+1. For example, slot 3's icon row is row 5.
const TrayRow kTrayRows[] = {
    {20155, &C::trayCommand, 20017, RowAction::kMenuCommandChooser},
    {20156, &C::trayIcon, 0, RowAction::kTrayIconChooser},
};

// Colors: a text row of its own holding the colour text of its field.
struct ColourRow {
  unsigned label;
  // The colour field that the row's text is read from and that the row is tied to through
  // colourTarget.
  Colour Configuration::*field;
};

// Fifteen colours, one row each, added in this order.
const ColourRow kColourRows[] = {
    {38, &C::bgColor},        {39, &C::fgColor},         {40, &C::slColor},
    {41, &C::htColor},        {42, &C::ibColor},         {43, &C::spColor},
    {44, &C::wnColor},        {45, &C::mfColor},         {20128, &C::bcolorGreen},
    {20129, &C::bcolorWhite}, {20130, &C::bcolorYellow}, {20131, &C::bcolorRed},
    {20134, &C::bcolorBg},    {20158, &C::bcColor},      {20517, &C::ipColor},
};

// The label text with the slot number in place of its "%d".
Text SlotLabel(unsigned id, int slot) {
  Text label = LookupText(id);
  // Only the first "%d" is replaced, and a label without one comes back unchanged. For example,
  // "Slot %d" for slot 2 becomes "Slot 2".
  const std::size_t at = label.find(u"%d");
  const Text number = FromUtf8(std::to_string(slot));
  if (at != Text::npos) label.replace(at, 2, number);
  return label;
}

}  // namespace

std::int32_t FillActivationAreaPage(PageRows& rows) { return AddRows(rows, kActivationAreaRows); }
std::int32_t FillIndicatorPage(PageRows& rows) { return AddRows(rows, kIndicatorRows); }
std::int32_t FillCloseButtonPage(PageRows& rows) { return AddRows(rows, kCloseButtonRows); }
std::int32_t FillTaskSwitchPanelPage(PageRows& rows) { return AddRows(rows, kTaskSwitchPanelRows); }

std::int32_t FillTraybarIconsPage(PageRows& rows) {
  // Slots are numbered from 1 in the label, while the array index below starts at 0.
  for (int slot = 1; slot <= kTraySlots; ++slot) {
    for (const TrayRow& tray : kTrayRows) {
      // The field and index are captured by value, so each binding keeps its own slot after the
      // loop moves on. Config() is looked up anew on every read.
      const auto field = tray.field;
      const std::size_t i = static_cast<std::size_t>(slot - 1);
      const RowDefinition rowDefinition{.kind = RowKind::kText,
                         .label = tray.label,
                         .value = [field, i] { return RowValue(&(Config().*field)[i]); },
                         .capacity = kText,
                         .description = tray.description,
                         .action = tray.action};
      // The label goes in already filled in. These rows are not refreshed here; ShowPage refreshes
      // every row after the fill.
      rows.AddRow(MakeRow(rowDefinition, SlotLabel(tray.label, slot)));
    }
  }
  return 0;
}

std::int32_t FillColorsPage(PageRows& rows) {
  for (const ColourRow& colour : kColourRows) {
    // There is no value binding. The kOwnText storage keeps the text in the row itself, and the
    // colour field is reached through colourTarget instead.
    const RowDefinition rowDefinition{.kind = RowKind::kText,
                       .label = colour.label,
                       .action = RowAction::kColourChooser,
                       .storage = RowStorage::kOwnText};
    auto row = MakeRow(rowDefinition);
    Colour& field = Config().*colour.field;
    // The row is seeded with the field's current colour as text, then tied back to that field.
    row->ownText = ColourToText(field);
    row->colourFlag = 1;
    row->colourTarget = &field;
    // Refreshed before it is added, so the display shows the seeded text.
    row->Refresh();
    rows.AddRow(std::move(row));
  }
  return 0;
}

}  // namespace zl
