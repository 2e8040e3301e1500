// The screen measures the position presets are computed from, in pixels of
// a 96 dots-per-inch screen: the task bar's bottom edge and the screen's
// width and height of the device.
#pragma once

#include <optional>

namespace zl {

struct ScreenMeasures {
  int taskbarBottom = 0;  // B
  int width = 0;          // SW
  int height = 0;         // SH
};

// The task bar's bottom edge when no task bar can be found.
inline constexpr int kNoTaskbarBottom = 28;

// A device pixel value at 96 dpi: (|v| × 96 + dpi / 2) / dpi with the sign
// of v, integer division. A resolution below 1 leaves the value as it is.
int PixelsAt96(int value, int dpi);

// The measures from device pixels: B is `taskbarWindowBottom` when a task
// bar window gave one, else the device's own task bar setting, else (a
// device without task bar, setting 0) 28; SW and SH from the device's
// screen. Converted with the device's resolution.
ScreenMeasures MeasuresFor(std::optional<int> taskbarWindowBottom);

// The measures now: the bottom edge of the top-level "HHTaskBar" window of
// the window directory when one is registered with its bottom edge.
ScreenMeasures CurrentScreenMeasures();

}  // namespace zl
