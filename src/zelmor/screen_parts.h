// What the menu program shows besides its menus, and where: the close/OK
// button at the right end of the task bar, the clock left of it, the tray
// icons left of the clock, and the task switch panel with the programs
// that stand in for the running ones. Everything in device pixels.
#pragma once

#include <optional>
#include <vector>

#include "config/configuration.h"
#include "zelmor/menu_model.h"
#include "zelmor/screen_geometry.h"

namespace zl::zelmor {

// Widths for a 96 dpi screen: the clock's room, a tray icon's cell and the
// icons themselves.
inline constexpr int kClockWidth = 36;
inline constexpr int kTrayCellWidth = 20;
inline constexpr int kTrayIconSize = 16;

// The close/OK button: a square as high as the task bar (26 when there is
// none) at the screen's top right corner; empty unless the button is
// enabled and shown.
Rect CloseButtonPlace(const Configuration& config, const Screen& screen);

// The clock's room in the task bar, left of the close button's place.
Rect ClockPlace(const Configuration& config, const Screen& screen);

// A filled tray slot: its position (1 to 8), command, icon and place.
struct TraySlot {
  int slot = 0;
  Text command;
  IconRef icon;
  Rect place;  // the cell; the icon stands in its middle
};

// The filled slots in slot order, left to right, ending left of the
// clock. A slot with an empty command is free. An icon that is not
// "path?id" stands for the default library's icon of the command's kind.
std::vector<TraySlot> TraySlots(const Configuration& config, const Screen& screen);

// What a tray command asks for: a menu file ("name.zmm") is opened beside
// the icon, "OPEN:file" opens a document, anything else is run.
enum class TrayAction { kOpenMenu, kOpenFile, kRun };
TrayAction TrayActionOf(TextView command);
// The command without its "OPEN:" prefix.
Text TrayTarget(TextView command);

// A program that stands in for a running one in the task panel and the
// task menus.
struct StandInProgram {
  const char16_t* name;
  const char16_t* path;
  unsigned icon;  // of the default library
};
const std::vector<StandInProgram>& StandInPrograms();

// The task switch panel and one cell per stand-in program (square, as high
// as the panel, as many as fit); empty when the panel is off.
struct TaskPanel {
  Rect place;
  std::vector<Rect> cells;
};
TaskPanel TaskPanelOf(const Configuration& config, const Screen& screen);

}  // namespace zl::zelmor
