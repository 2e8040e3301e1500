/*
 * Checks how settings snapshots are compared and reverted. Differences turns two snapshots, each a
 * list of pages of RowSnapshot rows, into a SettingStep of changed places. SettingHistory stacks
 * such steps between checkpoints for undo and redo. SnapshotSettings and SnapshotDefaults read the
 * current and default values of the pages for a platform version from the global configuration,
 * program switches and hardware button table. Taking defaults must leave all three as they were.
 */
#include "settings/setting_history.h"

#include <gtest/gtest.h>

#include "config/configuration.h"
#include "locale/program_settings.h"
#include "settings/hardware_buttons_page.h"
#include "locale/registry_ops.h"
#include "test_support.h"

namespace zl {
namespace {

// Builds a row with only its shown text set; current is -1 in every such row, so rows differ only
// by label, kind or text.
RowSnapshot Row(const char16_t* label, const char16_t* shown, RowKind kind = RowKind::kText) {
  return RowSnapshot{label, kind, {shown, -1}};
}

TEST(SettingHistoryTest, DifferencesPassOverRowsThatAreNotTheSame) {
  struct Case {
    const char* name;
    SettingsSnapshot before;
    SettingsSnapshot after;
    std::size_t changes;
  };
  // Rows are compared only where both pages have the same number of rows with matching labels and
  // kinds; otherwise that page gives no change. A page found in only one snapshot is passed over.
  const Case cases[] = {
      {"same", {{Row(u"a", u"1")}}, {{Row(u"a", u"1")}}, 0},
      {"value", {{Row(u"a", u"1"), Row(u"b", u"2")}}, {{Row(u"a", u"1"), Row(u"b", u"3")}}, 1},
      // A button list that changed under the page: rows are not compared.
      {"other label", {{Row(u"a", u"1")}}, {{Row(u"z", u"2")}}, 0},
      {"other kind", {{Row(u"a", u"1")}}, {{Row(u"a", u"2", RowKind::kNumber21)}}, 0},
      {"row gone", {{Row(u"a", u"1"), Row(u"b", u"2")}}, {{Row(u"a", u"1")}}, 0},
      {"page gone", {{Row(u"a", u"1")}, {Row(u"b", u"2")}}, {{Row(u"a", u"9")}}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Differences(c.before, c.after).size(), c.changes) << c.name;
  }
  // A SettingPlace is {page, row}: behind an empty first page, the changed row b sits at {1, 1},
  // holding its old and new values.
  const SettingStep step = Differences({{}, {Row(u"a", u"1"), Row(u"b", u"2")}},
                                       {{}, {Row(u"a", u"1"), Row(u"b", u"3")}});
  ASSERT_EQ(step.size(), 1u);
  EXPECT_EQ(step[0].place, (SettingPlace{1, 1}));
  EXPECT_EQ(step[0].before.shown, Text(u"2"));
  EXPECT_EQ(step[0].after.shown, Text(u"3"));
}

TEST(SettingHistoryTest, ANewStepEndsWhatCouldBeRedone) {
  SettingHistory history;
  // Reset sets the base without a step; Checkpoint records a step only when the snapshot differs
  // from the last one.
  history.Reset({{Row(u"a", u"1")}});
  EXPECT_FALSE(history.Checkpoint({{Row(u"a", u"1")}}));
  EXPECT_TRUE(history.Checkpoint({{Row(u"a", u"2")}}));
  EXPECT_TRUE(history.Checkpoint({{Row(u"a", u"3")}}));
  auto undone = history.Undo();
  ASSERT_TRUE(undone);
  EXPECT_EQ((*undone)[0].before.shown, Text(u"2"));
  // Rebase moves the base to the undone state yet keeps redo open; only the next real step closes
  // it, and Reset also empties undo.
  history.Rebase({{Row(u"a", u"2")}});
  EXPECT_TRUE(history.CanRedo());
  EXPECT_TRUE(history.Checkpoint({{Row(u"a", u"5")}}));
  EXPECT_FALSE(history.CanRedo());
  history.Reset({{Row(u"a", u"5")}});
  EXPECT_FALSE(history.CanUndo());
}

class SettingSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The snapshot functions read these globals, so both are reset before and after each test to
    // keep values from crossing between tests.
    Config() = DefaultConfiguration();
    Switches() = ProgramSwitches();
  }
  void TearDown() override {
    Config() = DefaultConfiguration();
    Switches() = ProgramSwitches();
  }
  test::TempDevice device_;
};

// The defaults are read with the configuration and switches swapped out;
// afterwards everything the pages shown are bound to holds what it held.
TEST_F(SettingSnapshotTest, DefaultsLeaveTheValuesInUseAndTheButtonTable) {
  const Text key = u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C1";
  RegSetString(Hive::LocalMachine, key, u"Name", u"Button 1");
  RegSetString(Hive::LocalMachine, key, u"Default", u"game.exe");
  RegSetString(Hive::LocalMachine, key, u"ResetCmd", u"calendar.exe");
  Config().windowX = 40;
  Switches().twocol = 1;
  MenuLanguagePosition() = 3;
  PageRows shown;
  FillHardwareButtonsPage(shown);
  // The address of the first button's command is kept to show that taking defaults does not
  // rebuild the table the page is bound to.
  const Text* bound = &HardwareButtons()[0].command;

  const auto pages = PagesForPlatform(5);
  const SettingsSnapshot defaults = SnapshotDefaults(pages);
  const SettingsSnapshot current = SnapshotSettings(pages);

  EXPECT_EQ(Config().windowX, 40);
  EXPECT_EQ(Switches().twocol, 1u);
  EXPECT_EQ(MenuLanguagePosition(), 3);
  EXPECT_EQ(&HardwareButtons()[0].command, bound);
  EXPECT_EQ(*bound, Text(u"game.exe"));

  // Row 3 of the activation area shows windowX: 40 now, 1 by default. The first button row shows
  // Default now and ResetCmd as its default.
  const int area = PagePosition(kActivationAreaPage, 5);
  const int buttons = PagePosition(kHardwareButtonsPage, 5);
  EXPECT_EQ(SnapshotAt(current, {area, 3})->value.shown, Text(u"40"));
  EXPECT_EQ(SnapshotAt(defaults, {area, 3})->value.shown, Text(u"1"));
  EXPECT_EQ(SnapshotAt(current, {buttons, 0})->value.shown, Text(u"game.exe"));
  EXPECT_EQ(SnapshotAt(defaults, {buttons, 0})->value.shown, Text(u"calendar.exe"));
  // Row 7 of the first page holds the twocol switch as its current value rather than as text.
  const RowSnapshot* twocol = SnapshotAt(current, {0, 7});
  ASSERT_TRUE(twocol);
  EXPECT_EQ(twocol->value.current, 1);
  EXPECT_EQ(SnapshotAt(defaults, {0, 7})->value.current, 0);
  // A page past the end of the list gives nullptr.
  EXPECT_EQ(SnapshotAt(current, {99, 0}), nullptr);
}

// The main menu file and the task switch panel's edges keep their values
// when the defaults are set: their rows have no default.
TEST_F(SettingSnapshotTest, FieldsThatKeepTheirValueHaveNoDefault) {
  Config().menuFile = u"other.zmm";
  const auto pages = PagesForPlatform(5);
  const SettingsSnapshot defaults = SnapshotDefaults(pages);
  const int area = PagePosition(kActivationAreaPage, 5);
  const int panel = PagePosition(kTaskSwitchPanelPage, 5);
  EXPECT_TRUE(SnapshotAt(defaults, {area, 1})->noDefault);   // main menu
  EXPECT_FALSE(SnapshotAt(defaults, {area, 2})->noDefault);  // tap and hold menu
  EXPECT_TRUE(SnapshotAt(defaults, {panel, 5})->noDefault);  // X-coordinates reading from
  EXPECT_FALSE(SnapshotAt(defaults, {0, 7})->noDefault);     // a program switch
  // Taking the defaults leaves menuFile untouched.
  EXPECT_EQ(Config().menuFile, Text(u"other.zmm"));
}

}  // namespace
}  // namespace zl
