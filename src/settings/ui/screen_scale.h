// Pixel sizes of the editor's windows are given for a 96 dots-per-inch
// screen and scaled to the resolution read at start-up.
#pragma once

namespace zl::ui {

struct ScreenScale {
  int dpiX = 96;
  int dpiY = 96;

  // (v × dpi + 48) / 96, integer division.
  constexpr int sx(int v) const { return (v * dpiX + 48) / 96; }
  constexpr int sy(int v) const { return (v * dpiY + 48) / 96; }
};

}  // namespace zl::ui
