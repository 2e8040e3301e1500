// Whether a windowed program can reach a display before Qt tries: without
// one, Qt's X11 platform ends the process with a message of several lines.
#pragma once

#include <optional>
#include <string>

struct xcb_connection_t;

namespace zl::ui {

// Looks at the display the platform Qt will use. Nothing is missing when
// that platform needs no display (QT_QPA_PLATFORM "offscreen", "minimal",
// ...) or finds one (a Wayland display, or an X display that accepts a
// connection). The X connection made to ask stays open while the object
// lives: an X server without other clients resets when its last client
// goes, and would refuse Qt's connection right after.
class DisplayCheck {
 public:
  DisplayCheck();
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  // One line that says why there is no display; nothing when there is one.
  const std::optional<std::string>& Missing() const { return missing_; }

 private:
  std::optional<std::string> missing_;
  xcb_connection_t* connection_ = nullptr;
};

}  // namespace zl::ui
