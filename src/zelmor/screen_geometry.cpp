/*
 * Rectangles and placement rules in device pixels. Scale turns 96 dpi configuration values into
 * pixels of bounded size, and the Place functions position elements against the screen and menus
 * against the work area. Menu placement goes through Fit, which slides a span back inside a range,
 * so a menu that fits stays wholly inside the work area.
 */
#include "zelmor/screen_geometry.h"

namespace zl::zelmor {

namespace {

constexpr std::int64_t kLimit = 1'000'000;

std::int64_t Clamp(std::int64_t v) { return std::clamp(v, -kLimit, kLimit); }

// Moves a span of `size` starting at `start` into [low, high) as far as it
// goes; a span longer than the room starts at `low`.
int Fit(int start, int size, int low, int high) {
  // Example: start 200, size 60, high 240 gives 180; a size above the room pushes start below low,
  // and the next line lifts it to low.
  if (start + size > high) start = high - size;
  return std::max(start, low);
}

}  // namespace

Rect Rect::Intersected(const Rect& other) const {
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  const int right = std::min(Right(), other.Right());
  const int bottom = std::min(Bottom(), other.Bottom());
  // Rectangles that do not overlap, or only share an edge, give the default empty rectangle.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

int Scale(std::int64_t value, int dpi) {
  const std::int64_t scaled = Clamp(value) * dpi;
  // Integer division as the handheld does it: towards zero.
  return static_cast<int>(Clamp((scaled + (scaled < 0 ? -48 : 48)) / 96));
}

Rect Screen::WorkArea() const {
  const int top = std::clamp(taskBarBottom, 0, height);
  return {0, top, width, height - top};
}

Rect PlaceElement(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, bool fromRight,
                  bool fromBottom, const Screen& screen) {
  Rect r{Scale(x, screen.dpi), Scale(y, screen.dpi), Scale(width, screen.dpi), Scale(height, screen.dpi)};
  if (fromRight) r.x = screen.width - r.x - r.width;
  if (fromBottom) r.y = screen.height - r.y - r.height;
  return r;
}

Rect PlaceBeside(const Rect& parentMenu, const Rect& item, int width, int height, const Rect& work) {
  Rect r{parentMenu.Right(), item.y, width, height};
  if (r.Right() > work.Right()) {
    // Example: parent at x 150, width 80, menu width 100, work right 240: the right side would end
    // at 330, the left side starts at 50, so the menu goes there.
    r.x = parentMenu.x - width >= work.x ? parentMenu.x - width : Fit(r.x, width, work.x, work.Right());
  }
  r.y = Fit(r.y, height, work.y, work.Bottom());
  return r;
}

Rect PlaceFromArea(const Rect& area, int width, int height, const Rect& work) {
  Rect r{Fit(area.x, width, work.x, work.Right()), 0, width, height};
  const bool upper = area.y + area.height / 2 < work.Bottom() / 2;
  r.y = upper ? std::max(area.Bottom(), work.y) : area.y - height;
  r.y = Fit(r.y, height, work.y, work.Bottom());
  return r;
}

Rect PlaceInCorner(int corner, int width, int height, const Rect& work) {
  const bool right = corner == 2 || corner == 3;
  const bool bottom = corner == 1 || corner == 2;
  Rect r{right ? work.Right() - width : work.x, bottom ? work.Bottom() - height : work.y, width, height};
  r.x = std::max(r.x, work.x);
  r.y = std::max(r.y, work.y);
  return r;
}

}  // namespace zl::zelmor
