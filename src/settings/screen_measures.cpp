/*
 * Converts device-pixel screen measures to 96-dpi pixels; CurrentScreenMeasures reloads the device
 * screen and looks up the task bar window before MeasuresFor converts.
 */
#include "settings/screen_measures.h"

#include <cstdint>
#include <cstdlib>

#include "menus/handoff.h"
#include "platform/device.h"
#include "platform/device_screen.h"
#include "platform/window_directory.h"

namespace zl {

int PixelsAt96(int value, int dpi) {
  if (dpi < 1) return value;
  // Rounds the magnitude half up and restores the sign, so negatives mirror positives; 64-bit
  // avoids overflow. Example: 100 at 192 dpi gives (9600 + 96) / 192 = 50.
  const std::int64_t magnitude = (std::llabs(static_cast<std::int64_t>(value)) * 96 + dpi / 2) / dpi;
  return static_cast<int>(value < 0 ? -magnitude : magnitude);
}

ScreenMeasures MeasuresFor(std::optional<int> taskbarWindowBottom) {
  const DeviceScreen& screen = CurrentDevice().screen;
  // 28 applies only when neither a task bar window nor the device setting gave a value.
  int bottom = kNoTaskbarBottom;
  if (taskbarWindowBottom) {
    bottom = *taskbarWindowBottom;
  } else if (screen.taskBarBottom != 0) {
    bottom = screen.taskBarBottom;
  }
  // The device has one resolution for both directions.
  return {PixelsAt96(bottom, screen.dpi), PixelsAt96(screen.width, screen.dpi),
          PixelsAt96(screen.height, screen.dpi)};
}

ScreenMeasures CurrentScreenMeasures() {
  // The device's screen settings may have changed since the device was made.
  LoadDeviceScreen(CurrentDevice());
  std::optional<int> bottom;
  if (auto directory = WindowDirectory::OpenDefault()) {
    // No directory or no window leaves the bottom empty, so MeasuresFor falls back.
    if (auto bar = directory->FindWindow(handoff::kTaskBarClass)) bottom = bar->bottom;
  }
  return MeasuresFor(bottom);
}

}  // namespace zl
