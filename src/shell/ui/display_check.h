// Whether a windowed program can reach a display before Qt tries: without
// one, Qt's X11 platform ends the process with a message of several lines.
#pragma once

#include <optional>
#include <string>

namespace zl::ui {

// Nothing when the platform Qt will use needs no display (QT_QPA_PLATFORM
// "offscreen", "minimal", ...) or finds one (a Wayland display, or an X
// display that accepts a connection); else one line that says why not.
std::optional<std::string> MissingDisplay();

}  // namespace zl::ui
