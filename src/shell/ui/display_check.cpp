/*
 * Decides in the constructor, from QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY, whether Qt will
 * find a display. For X11 it proves this by connecting, and the destructor closes that connection.
 */
#include "shell/ui/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace zl::ui {

DisplayCheck::DisplayCheck() {
  const char* platformVariable = std::getenv("QT_QPA_PLATFORM");
  const std::string_view platform = platformVariable ? platformVariable : "";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* display = std::getenv("DISPLAY");
  // Platforms that draw without a display, or a Wayland display that Qt
  // connects to itself.
  if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland")) return;
  // An unset platform with WAYLAND_DISPLAY set is left to Qt; a platform starting with "xcb" skips
  // this and goes on to test X.
  if (!platform.starts_with("xcb") && wayland && *wayland) return;
  if (platform.starts_with("wayland")) {
    missing_ = "no Wayland display: WAYLAND_DISPLAY is not set";
    return;
  }
  if (!display || !*display) {
    missing_ = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return;
  }
  connection_ = xcb_connect(nullptr, nullptr);
  // xcb_connect returns a connection object even on failure, so the error is tested here, and the
  // destructor disconnects whenever the pointer is set.
  if (xcb_connection_has_error(connection_)) missing_ = "cannot open the display " + std::string(display);
}

DisplayCheck::~DisplayCheck() {
  if (connection_) xcb_disconnect(connection_);
}

}  // namespace zl::ui
