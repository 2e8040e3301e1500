// Where things stand on the device screen. Positions and sizes in the
// configuration are given for a 96 dpi screen; the menu program scales them
// to the screen's dots per inch. Everything here is in device pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zl::zelmor {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }    // one past the last column
  int Bottom() const { return y + height; }  // one past the last row
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }
  Rect Intersected(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

// A value for 96 dpi at `dpi`: (v * dpi + 48) / 96, kept within +-1,000,000
// so that values from a file cannot overflow what is built from them.
int Scale(std::int64_t value, int dpi);

// The screen of the device: its size in pixels, its resolution and the
// bottom edge of the task bar across its top (0: no task bar).
struct Screen {
  int width = 240;
  int height = 320;
  int dpi = 96;
  int taskBarBottom = 26;

  Rect Whole() const { return {0, 0, width, height}; }
  // Where menus may stand: the screen below the task bar.
  Rect WorkArea() const;
};

// The place of a positioned element (activation area, indicator, task
// panel): x, y, width and height for 96 dpi, scaled. x counted from the
// right means the distance between the right edges of screen and element;
// y counted from the bottom the distance between the bottom edges. The
// result may stand partly or wholly outside the screen.
Rect PlaceElement(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, bool fromRight,
                  bool fromBottom, const Screen& screen);

// A menu of the given size opened beside an item of its parent menu:
// right of the parent when it fits there, else left of it, else against
// the work area's right edge; top level with the item, moved up as far as
// needed to fit.
Rect PlaceBeside(const Rect& parentMenu, const Rect& item, int width, int height, const Rect& work);

// A menu opened from the activation area: below the area when the area's
// middle is in the upper half of the screen, else above it; left edge
// with the area's, moved left to fit.
Rect PlaceFromArea(const Rect& area, int width, int height, const Rect& work);

// A menu in a corner of the work area: 0 left-top, 1 left-bottom,
// 2 right-bottom, 3 right-top; any other number counts as 0.
Rect PlaceInCorner(int corner, int width, int height, const Rect& work);

}  // namespace zl::zelmor
