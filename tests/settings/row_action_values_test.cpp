// The values the row actions store, the screen measures and the position
// presets, without any window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "config/configuration.h"
#include "locale/registry_ops.h"
#include "menus/handoff.h"
#include "platform/device_screen.h"
#include "platform/window_directory.h"
#include "settings/position_presets.h"
#include "settings/row_action_values.h"
#include "settings/screen_measures.h"
#include "test_support.h"

namespace zl {
namespace {

// The device is made with "\Program Files\x", the folder ProgramFolderRelative strips below. Each
// case pairs a value rule with a chosen path and the text that rule must store.
TEST(RowActionValuesTest, ChosenFilesBecomeTheirValues) {
  test::TempDevice device(u"\\Program Files\\x");
  struct Case {
    Text (*rule)(TextView);
    Text chosen;
    Text value;
  };
  // ProgramFolderRelative keeps only the file name when the file lies directly in that folder. It
  // matches the folder without regard to case but keeps the name's own case. A subfolder, another
  // card, or a folder whose name merely starts with "x" keeps the whole path. CommandFileValue
  // prefixes "OPEN:" to a.txt but leaves TOOLS.ZMM and a.zmm.bak as chosen. FolderValue adds a
  // trailing backslash except to the root. ShortcutFileValue adds ".lnk" but leaves a.LNK.old as
  // chosen.
  const Case cases[] = {
      {ProgramFolderRelative, u"\\Program Files\\x\\main.zmm", u"main.zmm"},
      {ProgramFolderRelative, u"\\PROGRAM FILES\\X\\Main.zmm", u"Main.zmm"},
      {ProgramFolderRelative, u"\\Program Files\\x\\sub\\main.zmm", u"\\Program Files\\x\\sub\\main.zmm"},
      {ProgramFolderRelative, u"\\Storage Card\\main.zmm", u"\\Storage Card\\main.zmm"},
      {ProgramFolderRelative, u"\\Program Files\\xy\\main.zmm", u"\\Program Files\\xy\\main.zmm"},
      {CommandFileValue, u"\\My Documents\\a.txt", u"OPEN:\\My Documents\\a.txt"},
      {CommandFileValue, u"\\Menus\\TOOLS.ZMM", u"\\Menus\\TOOLS.ZMM"},
      {CommandFileValue, u"\\a.zmm.bak", u"\\a.zmm.bak"},
      {FolderValue, u"\\My Documents", u"\\My Documents\\"},
      {FolderValue, u"\\", u"\\"},
      {ShortcutFileValue, u"\\Windows\\Start Menu\\zelmor", u"\\Windows\\Start Menu\\zelmor.lnk"},
      {ShortcutFileValue, u"\\Windows\\a.LNK.old", u"\\Windows\\a.LNK.old"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rule(c.chosen), c.value) << ToUtf8(c.chosen);
}

// TrayIconValue joins the icon file and index with "?", so an empty file leaves "?17". The menu,
// command and new-menu forms build a ":ZELMOR" line around the value. The file form only wraps the
// path, here one with a space, in quotes.
TEST(RowActionValuesTest, TrayIconsAndCommandLines) {
  EXPECT_EQ(TrayIconValue(u"", 17), u"?17");
  EXPECT_EQ(TrayIconValue(u"\\Windows\\shell.dll", 3), u"\\Windows\\shell.dll?3");
  EXPECT_EQ(CommandLine(CommandLineForm::kMenu, u"\\Program Files\\x\\main.zmm"),
            u":ZELMOR #DISPLAY #MENU(\\Program Files\\x\\main.zmm)");
  EXPECT_EQ(CommandLine(CommandLineForm::kCommand, u"#TASKS"), u":ZELMOR #TASKS");
  EXPECT_EQ(CommandLine(CommandLineForm::kNewMenu, u"Word Document"),
            u":ZELMOR #MENUNEW #NAME(Word Document)");
  EXPECT_EQ(CommandLine(CommandLineForm::kFile, u"\\My Documents\\a b.txt"),
            u"\"\\My Documents\\a b.txt\"");
}

// PixelsAt96 scales value * 96 / dpi and rounds halves away from zero. So 53 at 192 gives 26.5,
// hence 27, and -53 gives -27. 51 gives 25.5, hence 26. 240 at 131 gives 23040 / 131, about 175.9,
// hence 176. A dpi of 0 returns the value unchanged.
TEST(ScreenMeasuresTest, PixelsConvertToNinetySixDpiWithTheirSign) {
  struct Case {
    int value, dpi, expected;
  };
  const Case cases[] = {
      {26, 96, 26}, {52, 192, 26}, {53, 192, 27},  {51, 192, 26}, {-53, 192, -27},
      {28, 192, 14}, {240, 131, 176}, {0, 192, 0}, {10, 0, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelsAt96(c.value, c.dpi), c.expected) << c.value << "@" << c.dpi;
}

// Points XDG_RUNTIME_DIR at the temporary device's root for each test and puts the earlier value
// back afterwards, so code that reads that variable during the test sees this device.
class ScreenMeasuresDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whether the variable existed is kept apart from its text, so TearDown unsets one that was
    // absent but restores one that was set, even to an empty value.
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old) savedRuntime_ = old;
    hadRuntime_ = old != nullptr;
    ::setenv("XDG_RUNTIME_DIR", device.Root().c_str(), 1);
  }
  void TearDown() override {
    if (hadRuntime_) ::setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
  }
  // Writes the screen size, dpi and task bar bottom, in device pixels, as four DWORDs under
  // kDeviceScreenKey, where CurrentScreenMeasures finds them.
  void Screen(std::uint32_t width, std::uint32_t height, std::uint32_t dpi, std::uint32_t bottom) {
    RegSetDword(Hive::LocalMachine, kDeviceScreenKey, u"Width", width);
    RegSetDword(Hive::LocalMachine, kDeviceScreenKey, u"Height", height);
    RegSetDword(Hive::LocalMachine, kDeviceScreenKey, u"Dpi", dpi);
    RegSetDword(Hive::LocalMachine, kDeviceScreenKey, u"TaskBarBottom", bottom);
  }

  test::TempDevice device;
  std::string savedRuntime_;
  bool hadRuntime_ = false;
};

TEST_F(ScreenMeasuresDeviceTest, TaskbarWindowFirstThenTheDeviceSettingThenTwentyEight) {
  // 480 x 640 at 192 dpi scale to 240 x 320 at 96 dpi, and the bottom edge of 52 scales to 26.
  Screen(480, 640, 192, 52);
  auto m = CurrentScreenMeasures();
  EXPECT_EQ(m.taskbarBottom, 26);
  EXPECT_EQ(m.width, 240);
  EXPECT_EQ(m.height, 320);

  // A task bar window is asked before the device setting. Each registration lasts only for its
  // braces, so the final checks run with no task bar window left.
  auto directory = WindowDirectory::OpenDefault();
  ASSERT_TRUE(directory);
  {
    // A task bar that gives no bottom edge leaves the device setting.
    auto bare = directory->Register(handoff::kTaskBarClass, u"", true);
    ASSERT_TRUE(bare);
    EXPECT_EQ(CurrentScreenMeasures().taskbarBottom, 26);
  }
  {
    // A bottom edge of 70 device pixels overrides the setting: 70 * 96 / 192 = 35.
    auto bar = directory->Register(handoff::kTaskBarClass, u"", true, kNoWindow, 70);
    ASSERT_TRUE(bar);
    EXPECT_EQ(CurrentScreenMeasures().taskbarBottom, 35);
  }

  Screen(240, 320, 96, 0);  // a device without a task bar
  m = CurrentScreenMeasures();
  // With neither a task bar window nor a nonzero setting, the bottom falls back to 28.
  EXPECT_EQ(m.taskbarBottom, 28);
  EXPECT_EQ(m.width, 240);
  EXPECT_EQ(m.height, 320);
}

// Six position fields of one group, compared and printed as one. fromBottom holds windowFromBottom
// for the activation area but batteryStyle for the indicator.
struct FieldValues {
  std::int32_t x, y, width, height, border, fromBottom;
};

FieldValues Area(const Configuration& c) {
  return {c.windowX, c.windowY, c.windowWidth, c.windowHeight, c.windowBorder, c.windowFromBottom};
}
FieldValues Indicator(const Configuration& c) {
  return {c.batteryX, c.batteryY, c.batteryWidth, c.batteryHeight, c.batteryBorder, c.batteryStyle};
}
bool operator==(const FieldValues& a, const FieldValues& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         a.border == b.border && a.fromBottom == b.fromBottom;
}
std::ostream& operator<<(std::ostream& out, const FieldValues& v) {
  return out << v.x << "," << v.y << "," << v.width << "," << v.height << "," << v.border << ","
             << v.fromBottom;
}

TEST(PositionPresetsTest, EachPresetWritesItsFields) {
  // Task bar bottom 26 on a 240 x 320 screen. Area preset 2 starts at 27 with height 320 - 26 =
  // 294, area preset 3 spans the full width of 240, and indicator preset 1 starts at 27 with width
  // 240 - 26 = 214.
  const ScreenMeasures m{26, 240, 320};
  struct Case {
    PresetGroup group;
    int number;
    FieldValues expected;
    bool imageKept;
  };
  const Case cases[] = {
      {PresetGroup::kActivationArea, 1, {0, 0, 26, 26, 1, 0}, true},
      {PresetGroup::kActivationArea, 2, {0, 27, 1, 294, 0, 0}, false},
      {PresetGroup::kActivationArea, 3, {0, 1, 240, 1, 0, 1}, false},
      {PresetGroup::kActivationArea, 4, {1, 1, 8, 8, 1, 0}, false},
      {PresetGroup::kIndicator, 1, {27, 0, 214, 2, 0, 1}, true},
      {PresetGroup::kIndicator, 2, {27, 0, 90, 6, 1, 1}, true},
      {PresetGroup::kIndicator, 3, {96, 0, 6, 28, 1, 2}, true},
  };
  // Each case starts from a configuration with an image and right and bottom anchoring set, so the
  // checks show which preset clears them. Only area presets 2 to 4 drop the image; every area
  // preset resets windowFromRight to 0, and no indicator preset changes it.
  for (const Case& c : cases) {
    Configuration config;
    config.windowBitmap = u"start.png";
    config.windowFromRight = 1;
    config.windowFromBottom = 1;
    ASSERT_TRUE(ApplyPreset(c.group, c.number, m, config));
    const bool area = c.group == PresetGroup::kActivationArea;
    EXPECT_EQ(area ? Area(config) : Indicator(config), c.expected) << c.number;
    EXPECT_EQ(config.windowBitmap.empty(), !c.imageKept) << c.number;
    EXPECT_EQ(config.windowFromRight, area ? 0 : 1) << c.number;
  }
}

TEST(PositionPresetsTest, EntriesInPopupOrderAndUnknownNumbersChangeNothing) {
  // Presets lists entries in popup order; the fourth area entry and the third indicator entry are
  // checked by their text label.
  ASSERT_EQ(Presets(PresetGroup::kActivationArea).size(), 4u);
  EXPECT_EQ(Presets(PresetGroup::kActivationArea)[3].label, 20125u);
  ASSERT_EQ(Presets(PresetGroup::kIndicator).size(), 3u);
  EXPECT_EQ(Presets(PresetGroup::kIndicator)[2].label, 20504u);
  Configuration config;
  config.windowX = 5;
  // Number 0 for the area and 4 for the indicator fall outside the lists, so ApplyPreset returns
  // false and windowX keeps 5.
  EXPECT_FALSE(ApplyPreset(PresetGroup::kActivationArea, 0, {26, 240, 320}, config));
  EXPECT_FALSE(ApplyPreset(PresetGroup::kIndicator, 4, {26, 240, 320}, config));
  EXPECT_EQ(config.windowX, 5);
}

}  // namespace
}  // namespace zl
