#include "shell/ui/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace zl::ui {

std::optional<std::string> MissingDisplay() {
  const char* platformVariable = std::getenv("QT_QPA_PLATFORM");
  const std::string_view platform = platformVariable ? platformVariable : "";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* display = std::getenv("DISPLAY");
  // Platforms that draw without a display, or a Wayland display that Qt
  // connects to itself.
  if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland")) return std::nullopt;
  if (!platform.starts_with("xcb") && wayland && *wayland) return std::nullopt;
  if (platform.starts_with("wayland")) return "no Wayland display: WAYLAND_DISPLAY is not set";
  if (!display || !*display) return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return "cannot open the display " + std::string(display);
  return std::nullopt;
}

}  // namespace zl::ui
