#include "zelmor/screen_parts.h"

#include <algorithm>

#include "platform/text_ops.h"

namespace zl::zelmor {

namespace {

int BarHeight(const Screen& screen) {
  // A task bar taller than the screen is cut to the screen's height; with no task bar, 26 scaled
  // to the screen's dpi is used.
  return screen.taskBarBottom > 0 ? std::min(screen.taskBarBottom, screen.height) : Scale(26, screen.dpi);
}

}  // namespace

Rect CloseButtonPlace(const Configuration& config, const Screen& screen) {
  // Both flags must be set, else the button has no place and the clock reaches the screen's right
  // edge.
  if (!config.closeButton || !config.showCloseOk) return {};
  const int side = BarHeight(screen);
  return {screen.width - side, 0, side, side};
}

Rect ClockPlace(const Configuration& config, const Screen& screen) {
  const Rect button = CloseButtonPlace(config, screen);
  const int right = button.Empty() ? screen.width : button.x;
  const int width = Scale(kClockWidth, screen.dpi);
  // Example: screen width 240, bar 26, clock 36 at 96 dpi: the button spans 214 to 240, the clock
  // 178 to 214.
  return {right - width, 0, width, BarHeight(screen)};
}

TrayAction TrayActionOf(TextView command) {
  // The prefix test comes first and ignores case, so "open:x.zmm" opens a document rather than a
  // menu.
  if (StartsWithNoCase(command, u"OPEN:")) return TrayAction::kOpenFile;
  if (EndsWithNoCase(command, u".zmm")) return TrayAction::kOpenMenu;
  return TrayAction::kRun;
}

Text TrayTarget(TextView command) {
  // substr(5) drops the five characters of "OPEN:" in whatever case they were written.
  return Text(TrayActionOf(command) == TrayAction::kOpenFile ? command.substr(5) : command);
}

std::vector<TraySlot> TraySlots(const Configuration& config, const Screen& screen) {
  std::vector<TraySlot> slots;
  for (std::size_t i = 0; i < std::size(config.trayCommand); ++i) {
    if (config.trayCommand[i].empty()) continue;
    TraySlot slot;
    // Slot numbers follow the position in the configuration, so free slots leave gaps in the
    // numbering.
    slot.slot = static_cast<int>(i) + 1;
    slot.command = config.trayCommand[i];
    if (auto icon = ParseIconRef(config.trayIcon[i])) {
      slot.icon = *icon;
    } else {
      const TrayAction action = TrayActionOf(slot.command);
      slot.icon = IconRef{{}, action == TrayAction::kOpenMenu   ? unsigned(kIconFolder)
                              : action == TrayAction::kOpenFile ? unsigned(kIconDocument)
                                                                : unsigned(kIconProgram)};
    }
    slots.push_back(std::move(slot));
  }
  const int cell = Scale(kTrayCellWidth, screen.dpi);
  const int height = BarHeight(screen);
  // Example: three slots, cell 20, clock at x 178: the cells start at 118, 138 and 158, the last
  // ending at the clock.
  int x = ClockPlace(config, screen).x - cell * static_cast<int>(slots.size());
  for (TraySlot& slot : slots) {
    slot.place = {x, 0, cell, height};
    x += cell;
  }
  return slots;
}

const std::vector<StandInProgram>& StandInPrograms() {
  // A function-local static, built on the first call and shared by all later ones.
  static const std::vector<StandInProgram> kPrograms = {
      {u"Calendar", u"\\Windows\\calendar.exe", kIconCalendar},
      {u"Contacts", u"\\Windows\\addrbook.exe", kIconContacts},
      {u"Notes", u"\\Windows\\notes.exe", kIconDocument},
      {u"Calculator", u"\\Windows\\calc.exe", kIconCalculator},
  };
  return kPrograms;
}

TaskPanel TaskPanelOf(const Configuration& config, const Screen& screen) {
  TaskPanel panel;
  if (!config.iconsPanel) return panel;
  panel.place = PlaceElement(config.iconsPanelX, config.iconsPanelY, config.iconsPanelWidth, config.iconsPanelHeight,
                             config.iconsPanelFromRight != 0, config.iconsPanelFromBottom != 0, screen);
  if (panel.place.Empty()) return panel;
  const int border = config.iconsPanelBorder ? 1 : 0;
  // Cells are squares as high as the panel's inside: a 24 pixel panel with a border gives 22 pixel
  // cells.
  const int side = panel.place.height - 2 * border;
  if (side <= 0) return panel;
  int x = panel.place.x + border;
  // Example: border on, inner right edge at x+59, side 22: cells start at x+1 and x+23; a third
  // would end at x+67, so only two are made.
  for (std::size_t i = 0; i < StandInPrograms().size() && x + side <= panel.place.Right() - border; ++i) {
    panel.cells.push_back({x, panel.place.y + border, side, side});
    x += side;
  }
  return panel;
}

}  // namespace zl::zelmor
