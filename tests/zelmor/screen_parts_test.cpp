/*
 * Tests the task bar's parts and the tray. The close button stands at the right edge, the clock to
 * its left and the used tray slots left of the clock. Tray commands are sorted into menus, files
 * or programs, and a task panel is placed from the configuration and split into square cells.
 */
#include "zelmor/screen_parts.h"

#include <gtest/gtest.h>

#include "config/configuration.h"

namespace zl::zelmor {
namespace {

// Slots 0, 2 and 7 hold commands and slot 1 only an icon, so three slots are used, reported as 1,
// 3 and 8.
Configuration WithTray() {
  Configuration config = DefaultConfiguration();
  config.closeButton = 1;
  config.trayCommand[0] = u"main.zmm";
  config.trayIcon[0] = u"\\lib.dll?20";
  config.trayIcon[1] = u"\\lib.dll?9";  // a free slot, though it has an icon
  config.trayCommand[2] = u"\\Windows\\calendar.exe";
  config.trayCommand[7] = u"OPEN:\\My Documents\\notes.txt";
  return config;
}

TEST(ScreenPartsTest, ButtonClockAndTrayStandRightToLeftInTheTaskBar) {
  for (int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    // At 96 dpi this is 240 by 320 with a 26-pixel bar; at 192 dpi every length doubles.
    const Screen screen{240 * dpi / 96, 320 * dpi / 96, dpi, 26 * dpi / 96};
    Configuration config = WithTray();
    const int bar = screen.taskBarBottom;
    EXPECT_EQ(CloseButtonPlace(config, screen), (Rect{screen.width - bar, 0, bar, bar}));
    EXPECT_EQ(ClockPlace(config, screen), (Rect{screen.width - bar - Scale(36, dpi), 0, Scale(36, dpi), bar}));
    const auto slots = TraySlots(config, screen);
    ASSERT_EQ(slots.size(), 3u);
    const int cell = Scale(20, dpi);
    const int clock = ClockPlace(config, screen).x;
    const struct {
      int slot;
      IconRef icon;
    } want[] = {{1, {u"\\lib.dll", 20}}, {3, {u"", kIconProgram}}, {8, {u"", kIconDocument}}};
    for (std::size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(slots[i].slot, want[i].slot);
      EXPECT_EQ(slots[i].icon, want[i].icon);
      // Slot i stands 3 - i cells left of the clock. At 96 dpi the clock starts at 240 - 26 - 36 =
      // 178, so the first 20-pixel cell is at 118.
      EXPECT_EQ(slots[i].place, (Rect{clock - cell * int(3 - i), 0, cell, bar}));
    }
    // Without the button the clock and the tray move to the right edge.
    for (auto off : {&Configuration::closeButton, &Configuration::showCloseOk}) {
      Configuration hidden = config;
      hidden.*off = 0;
      EXPECT_TRUE(CloseButtonPlace(hidden, screen).Empty());
      EXPECT_EQ(ClockPlace(hidden, screen).Right(), screen.width);
    }
  }
}

TEST(ScreenPartsTest, TrayCommandsOpenMenusFilesOrRun) {
  const struct {
    const char16_t* command;
    TrayAction action;
    const char16_t* target;
  } cases[] = {
      {u"main.zmm", TrayAction::kOpenMenu, u"main.zmm"},
      {u"\\Sub\\TOOLS.ZMM", TrayAction::kOpenMenu, u"\\Sub\\TOOLS.ZMM"},
      {u"open:\\a.txt", TrayAction::kOpenFile, u"\\a.txt"},
      {u"\\Windows\\calc.exe", TrayAction::kRun, u"\\Windows\\calc.exe"},
      {u"#SCREENOFF", TrayAction::kRun, u"#SCREENOFF"},
  };
  // Names ending in .zmm open a menu whatever their letter case. An OPEN: prefix in any case opens
  // the file after it, and anything else is run.
  for (const auto& c : cases) {
    EXPECT_EQ(TrayActionOf(c.command), c.action);
    EXPECT_EQ(TrayTarget(c.command), c.target);
  }
}

TEST(ScreenPartsTest, TaskPanelHoldsAsManyStandInsAsFit) {
  Configuration config = DefaultConfiguration();
  const Screen screen;
  EXPECT_TRUE(TaskPanelOf(config, screen).place.Empty());
  config.iconsPanel = 1;
  config.iconsPanelX = 4;
  config.iconsPanelY = 2;
  config.iconsPanelWidth = 40;
  config.iconsPanelHeight = 16;
  config.iconsPanelFromRight = 1;
  config.iconsPanelFromBottom = 1;
  TaskPanel panel = TaskPanelOf(config, screen);
  // Counted from the right and bottom of a 240 by 320 screen: x = 240 - 4 - 40 = 196, y = 320 - 2
  // - 16 = 302.
  EXPECT_EQ(panel.place, (Rect{196, 302, 40, 16}));
  ASSERT_EQ(panel.cells.size(), 2u);  // 16-pixel cells: two fit in 40
  EXPECT_EQ(panel.cells[1], (Rect{212, 302, 16, 16}));
  config.iconsPanelBorder = 1;
  config.iconsPanelWidth = 200;
  panel = TaskPanelOf(config, screen);
  ASSERT_EQ(panel.cells.size(), StandInPrograms().size());
  // A one-pixel border insets each cell by one and shrinks it to 14; at width 200 every program of
  // StandInPrograms fits.
  EXPECT_EQ(panel.cells[0], (Rect{panel.place.x + 1, panel.place.y + 1, 14, 14}));
  config.iconsPanelHeight = 2;  // no room inside the border
  EXPECT_TRUE(TaskPanelOf(config, screen).cells.empty());
}

}  // namespace
}  // namespace zl::zelmor
