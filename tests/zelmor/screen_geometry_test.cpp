#include "zelmor/screen_geometry.h"

#include <gtest/gtest.h>

namespace zl::zelmor {
namespace {

TEST(ScreenGeometry, ScaleRoundsAndNeverOverflows) {
  EXPECT_EQ(Scale(26, 96), 26);
  EXPECT_EQ(Scale(26, 192), 52);
  EXPECT_EQ(Scale(3, 131), 4);  // 393 + 48 = 441 / 96
  EXPECT_EQ(Scale(-3, 131), -4);
  EXPECT_EQ(Scale(INT64_MAX, 480), 1'000'000);
  EXPECT_EQ(Scale(INT32_MIN, 480), -1'000'000);
}

TEST(ScreenGeometry, ElementsCountedFromEachEdge) {
  const Screen qvga{240, 320, 96, 26};
  const Screen vga{480, 640, 192, 52};
  struct Case {
    int x, y, w, h;
    bool right, bottom;
    Screen screen;
    Rect want;
  };
  const Case cases[] = {
      {1, 1, 8, 8, false, false, qvga, {1, 1, 8, 8}},
      {1, 1, 8, 8, false, false, vga, {2, 2, 16, 16}},
      {4, 2, 160, 16, true, true, qvga, {76, 302, 160, 16}},
      {0, 1, 240, 1, false, true, qvga, {0, 318, 240, 1}},
      {0, 1, 240, 1, false, true, vga, {0, 636, 480, 2}},
      {0, 0, 26, 26, true, false, qvga, {214, 0, 26, 26}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceElement(c.x, c.y, c.w, c.h, c.right, c.bottom, c.screen), c.want) << c.x << "," << c.y;
  }
  EXPECT_EQ(qvga.WorkArea(), (Rect{0, 26, 240, 294}));
  EXPECT_EQ((Screen{240, 320, 96, 0}).WorkArea(), (Rect{0, 0, 240, 320}));
  EXPECT_EQ((Screen{240, 320, 96, 999}).WorkArea(), (Rect{0, 320, 240, 0}));
}

TEST(ScreenGeometry, MenusStayInTheWorkArea) {
  const Rect work{0, 26, 240, 294};
  // Beside the item on the right; on the left when the right has no room;
  // against the right edge when neither side has it; moved up to fit.
  EXPECT_EQ(PlaceBeside({0, 26, 100, 200}, {1, 60, 98, 20}, 80, 100, work), (Rect{100, 60, 80, 100}));
  EXPECT_EQ(PlaceBeside({140, 26, 100, 200}, {141, 60, 98, 20}, 80, 100, work), (Rect{60, 60, 80, 100}));
  EXPECT_EQ(PlaceBeside({0, 26, 150, 200}, {1, 300, 148, 20}, 120, 100, work), (Rect{120, 220, 120, 100}));
  // From an area at the top: below it; at the bottom: above it.
  EXPECT_EQ(PlaceFromArea({0, 0, 26, 26}, 100, 50, work), (Rect{0, 26, 100, 50}));
  EXPECT_EQ(PlaceFromArea({200, 300, 30, 20}, 100, 50, work), (Rect{140, 250, 100, 50}));
  // Corners; a menu taller than the room starts at its top.
  EXPECT_EQ(PlaceInCorner(0, 100, 50, work), (Rect{0, 26, 100, 50}));
  EXPECT_EQ(PlaceInCorner(1, 100, 50, work), (Rect{0, 270, 100, 50}));
  EXPECT_EQ(PlaceInCorner(2, 100, 50, work), (Rect{140, 270, 100, 50}));
  EXPECT_EQ(PlaceInCorner(3, 100, 50, work), (Rect{140, 26, 100, 50}));
  EXPECT_EQ(PlaceInCorner(7, 100, 50, work), (Rect{0, 26, 100, 50}));
  EXPECT_EQ(PlaceInCorner(1, 300, 400, work), (Rect{0, 26, 300, 400}));
}

}  // namespace
}  // namespace zl::zelmor
