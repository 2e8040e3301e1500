/*
 * Checks the settings pages. SettingsPageTable lists each page with a fill function that builds
 * PageRows of PropertyRow, each row bound to a variable, mostly a field of the global
 * configuration. A row shows its value as display text or a choice and takes an edit through
 * TakeText, TakeChoice or SetDisplay. Commit writes the edit back within the variable's range and
 * capacity. RowField links a row to the ConfigField declaration it edits. The hardware buttons
 * page instead reads button entries from the registry into HardwareButtonTable and writes them
 * back there.
 */
#include "settings/settings_pages.h"

#include <gtest/gtest.h>

#include <set>

#include "config/colour.h"
#include "config/configuration.h"
#include "config/font_families.h"
#include "locale/registry_ops.h"
#include "locale/text_lookup.h"
#include "settings/hardware_buttons_page.h"
#include "settings/row_field.h"
#include "test_support.h"

namespace zl {
namespace {

class SettingsPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { Config() = DefaultConfiguration(); }
  void TearDown() override { Config() = DefaultConfiguration(); }

  // Fills `rows` with the page of that label.
  void Fill(unsigned label) {
    // rows is reused across calls, so it is emptied before every page whose label matches fills
    // it; an empty result fails the test.
    rows.Clear();
    for (const SettingsPage& page : SettingsPageTable()) {
      if (page.label == label) page.fill(rows);
    }
    ASSERT_FALSE(rows.empty());
  }

  // Returns the first row with that label. When none matches, it records a failure and hands back
  // row 0 so the caller can go on.
  PropertyRow& Row(TextView label) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].label == label) return rows[i];
    }
    ADD_FAILURE() << "no row " << ToUtf8(label);
    return rows[0];
  }

  // Position of the choice in the row's list, or -1 when the list lacks it.
  static std::int32_t ChoiceIndex(const PropertyRow& row, TextView choice) {
    for (std::size_t i = 0; i < row.choices.size(); ++i) {
      if (row.choices[i] == choice) return static_cast<std::int32_t>(i);
    }
    return -1;
  }

  PageRows rows;
};

TEST_F(SettingsPagesTest, PagesFollowThePageTableAndThePlatformVersion) {
  // Platform version 5 lists all ten pages in table order. Version 3 drops the seventh, the task
  // switch panel, so every later page moves up by one: the colours page is at 6 and the hardware
  // buttons at 8. The panel itself gives -1.
  const std::vector<unsigned> all = {23, 20171, 2, 36, 19, 20146, 20516, 17, 16, 20149};
  std::vector<unsigned> shown;
  for (const SettingsPage* page : PagesForPlatform(5)) shown.push_back(page->label);
  EXPECT_EQ(shown, all);
  EXPECT_EQ(PagePosition(kHardwareButtonsPage, 5), 9);

  shown.clear();
  for (const SettingsPage* page : PagesForPlatform(3)) shown.push_back(page->label);
  std::vector<unsigned> withoutPanel = all;
  withoutPanel.erase(withoutPanel.begin() + 6);
  EXPECT_EQ(shown, withoutPanel);
  EXPECT_EQ(PagePosition(kColorsPage, 3), 6);
  EXPECT_EQ(PagePosition(kHardwareButtonsPage, 3), 8);
  EXPECT_EQ(PagePosition(kTaskSwitchPanelPage, 3), -1);
}

TEST_F(SettingsPagesTest, EveryPageHasItsRowsEachBoundToItsOwnVariable) {
  struct Expected {
    unsigned page;
    std::size_t rows;
  };
  // Row counts for every page except the hardware buttons page, whose rows come from the registry.
  const Expected pages[] = {{23, 12}, {20171, 15}, {2, 12}, {36, 13}, {19, 16},
                            {20146, 8}, {20516, 8},  {17, 15}, {16, 5}};
  for (const Expected& expected : pages) {
    SCOPED_TRACE(expected.page);
    Fill(expected.page);
    EXPECT_EQ(rows.size(), expected.rows);
    std::set<const void*> bound;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const PropertyRow& row = rows[i];
      EXPECT_EQ(row.index, static_cast<std::int32_t>(i));
      EXPECT_FALSE(row.label.empty());
      // Only the pointer alternatives of a row's value count as targets. Any other alternative
      // gives nullptr, which the set takes only once, so a page can hold at most one such row.
      const void* target = std::visit(
          [](auto p) -> const void* {
            if constexpr (std::is_pointer_v<decltype(p)>) {
              return p;
            } else {
              return nullptr;
            }
          },
          row.value);
      // Rows of their own point into themselves; every other row has a
      // variable no other row of the page shares.
      EXPECT_TRUE(bound.insert(target).second) << ToUtf8(row.label);
    }
  }
}

// A row that edits a field of the configuration, whichever way it reaches
// it, finds that field's declaration: on the pages of the configuration
// every row does, and on the others every row whose variable lies in the
// configuration object.
TEST_F(SettingsPagesTest, RowsFindTheDeclarationOfTheFieldTheyEdit) {
  // Any address within the bytes of the configuration object belongs to one of its fields. Colour
  // rows are judged by colourTarget, other rows by the pointer in their value.
  const auto* begin = reinterpret_cast<const char*>(&Config());
  const auto* end = begin + sizeof(Configuration);
  for (const SettingsPage& page : SettingsPageTable()) {
    // Button rows are bound to the button table, not to the configuration.
    if (page.label == kHardwareButtonsPage) continue;
    SCOPED_TRACE(page.label);
    Fill(page.label);
    const bool allConfiguration = page.label == kActivationAreaPage || page.label == kIndicatorPage ||
                                  page.label == kTraybarIconsPage || page.label == kCloseButtonPage ||
                                  page.label == kTaskSwitchPanelPage || page.label == kColorsPage;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const PropertyRow& row = rows[i];
      const auto* target = row.colourTarget ? reinterpret_cast<const char*>(row.colourTarget)
                                            : std::visit(
                                                  [](auto p) -> const char* {
                                                    if constexpr (std::is_pointer_v<decltype(p)>) {
                                                      return reinterpret_cast<const char*>(p);
                                                    } else {
                                                      return nullptr;
                                                    }
                                                  },
                                                  row.value);
      const bool inConfiguration = target >= begin && target < end;
      // RowField must find a declaration exactly for those rows whose target lies inside the
      // configuration.
      EXPECT_EQ(RowField(row) != nullptr, inConfiguration) << ToUtf8(row.label);
      if (allConfiguration) {
        EXPECT_TRUE(inConfiguration) << ToUtf8(row.label);
      }
    }
  }
  struct Case {
    unsigned page;
    std::size_t row;
    const char* name;
    const char16_t* keyword;
  };
  // Spot checks that RowField names the right field and its keyword, including one element of the
  // trayIcon array.
  const Case cases[] = {
      {kActivationAreaPage, 0, "showWindow", u"#hidewindow"},
      {kIndicatorPage, 3, "batteryX", u"#Battery"},
      {kTraybarIconsPage, 3, "trayIcon[2]", u"#Tray"},
      {kColorsPage, 0, "bgColor", u"#bgcolor"},
  };
  for (const Case& c : cases) {
    Fill(c.page);
    ASSERT_LT(c.row, rows.size());
    const ConfigField* field = RowField(rows[c.row]);
    ASSERT_NE(field, nullptr) << c.name;
    EXPECT_EQ(field->name, c.name);
    EXPECT_EQ(field->keyword, TextView(c.keyword));
  }
}

TEST_F(SettingsPagesTest, ValuesShowAsTheirChoices) {
  // A choice row shows the text of its current choice: minimise 1 shows Minimize and 0 shows
  // Close.
  Fill(kMenuPage);
  EXPECT_EQ(Row(LookupText(20039)).display, u"Read");
  Fill(kGeneralSettingsPage);
  EXPECT_EQ(Row(LookupText(20138)).display, u"Yes");  // makeIconList 1
  Config().minimise = 1;
  Fill(kCloseButtonPage);
  EXPECT_EQ(Row(LookupText(20514)).display, u"Minimize");
  Config().minimise = 0;
  Fill(kCloseButtonPage);
  EXPECT_EQ(Row(LookupText(20514)).display, u"Close");
}

// The stored separator height is two more than the shown one: the default shows 1, and typing 5
// stores 7.
TEST_F(SettingsPagesTest, SeparatorHeightShowsTwoLessAndStoresTwoMore) {
  Fill(kMenuPage);
  PropertyRow& row = Row(LookupText(28));
  EXPECT_EQ(row.display, u"1");
  row.TakeText(u"5");
  row.Commit();
  EXPECT_EQ(Config().sepLineHeight, 7);
}

TEST_F(SettingsPagesTest, MenuFontSizeOffersFourToFortyFive) {
  // Sizes 4 to 45 make 42 choices. A stored size outside the list shows and commits as the first
  // choice, 4. The indicator's list also starts at 4, so index 5 stores 9.
  Fill(kFontsPage);
  PropertyRow& size = Row(LookupText(12));
  ASSERT_EQ(size.choices.size(), 42u);
  EXPECT_EQ(size.choices.front(), u"4");
  EXPECT_EQ(size.choices.back(), u"45");
  EXPECT_EQ(size.display, u"10");
  size.TakeChoice(ChoiceIndex(size, u"12"));
  size.Commit();
  EXPECT_EQ(Config().fontSize, 12);

  Config().fontSize = 60;
  Config().batteryFontSize = 3;
  Fill(kFontsPage);
  EXPECT_EQ(Row(LookupText(12)).display, u"4");
  EXPECT_EQ(Row(LookupText(20127)).display, u"4");
  Row(LookupText(12)).Commit();
  EXPECT_EQ(Config().fontSize, 4);
  Row(LookupText(20127)).TakeChoice(5);
  Row(LookupText(20127)).Commit();
  EXPECT_EQ(Config().batteryFontSize, 9);
}

TEST_F(SettingsPagesTest, FontTypeShowsAndStoresItsLetter) {
  const struct {
    char16_t type;
    const char16_t* shown;
  } cases[] = {{u'B', u"Bold"}, {u'I', u"Italic"}, {u'N', u"Normal"}, {u'x', u"Normal"}};
  for (const auto& c : cases) {
    Config().fontType = c.type;
    Fill(kFontsPage);
    EXPECT_EQ(Row(LookupText(13)).display, c.shown);
  }
  Config().fontType = u'B';
  Fill(kFontsPage);
  PropertyRow& type = Row(LookupText(13));
  type.TakeChoice(ChoiceIndex(type, u"Italic"));
  type.Commit();
  EXPECT_EQ(Config().fontType, u'I');
}

TEST_F(SettingsPagesTest, FontNameListsTheCurrentNameFirstAndKeepsThirtyOneCharacters) {
  // The current name, Tahoma in the defaults, comes first, then the collected families. A
  // 40-character name is cut to 31 on commit.
  CollectFontFamilies({u"Sans", u"Serif"});
  Fill(kFontsPage);
  PropertyRow& name = Row(LookupText(11));
  ASSERT_GE(name.choices.size(), 3u);
  EXPECT_EQ(name.choices[0], u"Tahoma");
  EXPECT_EQ(name.choices[1], FontFamily(0));
  name.SetDisplay(Text(40, u'f'));
  name.Commit();
  EXPECT_EQ(Config().fontName, Text(31, u'f'));
}

TEST_F(SettingsPagesTest, MenuLanguageNotInstalledShowsDefaultAndStoresZero) {
  // A language with no installed menu shows Default and commits as 0.
  Config().language = 0x0419;
  Fill(kMenuPage);
  PropertyRow& language = Row(LookupText(24));
  EXPECT_EQ(language.display, u"Default");
  language.Commit();
  EXPECT_EQ(Config().language, 0u);
}

TEST_F(SettingsPagesTest, TrayRowsAreNumberedBySlot) {
  // Eight slots give 16 rows, a command and then an icon for each, so row 15 is the icon of slot 8
  // and stores into trayIcon[7].
  Fill(kTraybarIconsPage);
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_EQ(rows[0].label, u"Command for icon 1");
  EXPECT_EQ(rows[1].label, u"User icon 1");
  EXPECT_EQ(rows[14].label, u"Command for icon 8");
  EXPECT_EQ(rows[15].label, u"User icon 8");
  rows[15].TakeText(u"\\Windows\\x.ico");
  rows[15].Commit();
  EXPECT_EQ(Config().trayIcon[7], u"\\Windows\\x.ico");
  EXPECT_EQ(rows[2].description, LookupText(20017));
}

TEST_F(SettingsPagesTest, ColourRowsShowTheirFieldAndTargetIt) {
  // The colour shows as red, green, blue from the low byte up: 0xFFC800 gives 0, 200, 255.
  Config().slColor = 0xFFC800;
  Fill(kColorsPage);
  PropertyRow& selected = Row(LookupText(40));
  EXPECT_EQ(selected.display, u"0,200,255");
  EXPECT_EQ(selected.colourFlag, 1);
  EXPECT_EQ(selected.colourTarget, &Config().slColor);
  EXPECT_EQ(selected.action, RowAction::kColourChooser);
  EXPECT_EQ(Row(LookupText(43)).display, u"255,255,255");  // spColor's all-ones default
}

TEST_F(SettingsPagesTest, TextRowsKeepTheirFieldsCapacity) {
  Fill(kGeneralSettingsPage);
  PropertyRow& date = Row(LookupText(20498));
  // 100 characters are cut to the 79 that dateFormat keeps.
  date.TakeText(Text(100, u'd'));
  date.Commit();
  EXPECT_EQ(Config().dateFormat.size(), 79u);
  PropertyRow& sound = Row(LookupText(37));
  sound.TakeText(Text(300, u's'));
  sound.Commit();
  // "#SNotifySound " and the value make one line of at most 254 characters.
  EXPECT_EQ(Config().notifySound.size(), 240u);
  EXPECT_EQ(Row(LookupText(20170)).smallValue, 1);  // the path chooser picks folders
}

// A text row takes no more than its line in the file holds beside the line's
// other values, so a long path never leaves a tail that reads as a directive.
TEST_F(SettingsPagesTest, TextRowsTakeNoMoreThanTheirLineHolds) {
  // Each room is 254 less the length of the line's fixed text: 26 for the "#Sscreen" line and 6
  // for "#Menu ". The input is 240 x's plus "#hidewindow", 251 characters, so it is cut to 228 and
  // 248.
  const struct {
    unsigned page;
    unsigned label;
    Text Configuration::*field;
    std::size_t room;
  } cases[] = {
      {kGeneralSettingsPage, 20170, &Configuration::sscreenPath, 254 - 26},  // "#Sscreen #delay(0) #path()"
      {kActivationAreaPage, 10, &Configuration::menuFile, 254 - 6},          // "#Menu "
  };
  for (const auto& c : cases) {
    Fill(c.page);
    PropertyRow& row = Row(LookupText(c.label));
    row.TakeText(Text(240, u'x') + u"#hidewindow");
    row.Commit();
    EXPECT_EQ((Config().*c.field).size(), c.room) << c.label;
  }
}

}  // namespace
}  // namespace zl

namespace zl {
namespace {

class HardwareButtonsTest : public ::testing::Test {
 protected:
  // Writes one button under kButtonsKey: Name and ResetCmd only when given, Default always.
  void Button(const Text& subkey, const Text& name, const Text& command, const Text& reset = {}) {
    const Text key = Text(kButtonsKey) + u"\\" + subkey;
    if (!name.empty()) RegSetString(Hive::LocalMachine, key, u"Name", name);
    RegSetString(Hive::LocalMachine, key, u"Default", command);
    if (!reset.empty()) RegSetString(Hive::LocalMachine, key, u"ResetCmd", reset);
  }
  Text Command(const Text& subkey) {
    Text out;
    RegGetString(Hive::LocalMachine, Text(kButtonsKey) + u"\\" + subkey, u"Default", out, 256);
    return out;
  }
  std::uint32_t Flags(const Text& subkey) {
    // Starts at 77, a value no check in these tests expects.
    std::uint32_t out = 77;
    RegGetDword(Hive::LocalMachine, Text(kButtonsKey) + u"\\" + subkey, u"Flags", out);
    return out;
  }

  test::TempDevice device;
  PageRows rows;
};

TEST_F(HardwareButtonsTest, MissingKeyGivesAnEmptyPage) {
  FillHardwareButtonsPage(rows);
  EXPECT_TRUE(rows.empty());
}

TEST_F(HardwareButtonsTest, NamedButtonsBecomeRowsBoundToTheirCommand) {
  // The nameless button gets no row, so Button 3 becomes row 1 with tag 1. Committing it writes
  // only its own key and leaves 40C1 as it was.
  Button(u"40C1", u"Button 1", u"\\Windows\\calendar.exe", u"\\Windows\\calendar.exe");
  Button(u"40C2", u"", u"nameless");
  Button(u"40C3", u"Button 3", u":ZELMOR #DISPLAY #MENU(main.zmm)");
  FillHardwareButtonsPage(rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, u"Button 1");
  EXPECT_EQ(rows[0].display, u"\\Windows\\calendar.exe");
  EXPECT_EQ(rows[0].description, u"Button 1");
  EXPECT_EQ(rows[0].action, RowAction::kButtonChooser);
  EXPECT_EQ(rows[1].label, u"Button 3");
  EXPECT_EQ(rows[1].tag, 1);

  // Every commit writes the command and Flags 0 at once.
  rows[1].TakeText(u"\"\\My Documents\\a b.txt\"");
  rows[1].Commit();
  EXPECT_EQ(Command(u"40C3"), u"\"\\My Documents\\a b.txt\"");
  EXPECT_EQ(Flags(u"40C3"), 0u);
  EXPECT_EQ(Command(u"40C1"), u"\\Windows\\calendar.exe");
}

TEST_F(HardwareButtonsTest, RestoreAndClearWriteTheRegistry) {
  // Restore copies ResetCmd into Default and the table, or writes an empty command when there is
  // none. Clear empties the command and writes Flags 9. Indexes 2 and -1 lie outside the two
  // entries and change nothing.
  Button(u"a", u"A", u"x", u"\\Windows\\reset.exe");
  Button(u"b", u"B", u"y");
  HardwareButtonTable& table = HardwareButtons();
  table.Read();
  ASSERT_EQ(table.Count(), 2u);
  table.Restore(0);
  EXPECT_EQ(Command(u"a"), u"\\Windows\\reset.exe");
  EXPECT_EQ(table[0].command, u"\\Windows\\reset.exe");
  EXPECT_EQ(Flags(u"a"), 0u);
  table.Restore(1);  // no ResetCmd: an empty command
  EXPECT_EQ(Command(u"b"), u"");
  EXPECT_EQ(Flags(u"b"), 0u);
  table.Clear(0);
  EXPECT_EQ(Command(u"a"), u"");
  EXPECT_EQ(Flags(u"a"), 9u);
  table.Store(2);  // outside the table: nothing
  table.Clear(-1);
  EXPECT_EQ(Flags(u"b"), 0u);
}

TEST_F(HardwareButtonsTest, ADamagedStoreGivesAnEmptyPageThatSaysWhyAndWritesNothing) {
  Button(u"a", u"A", u"x");
  const std::string damaged = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\x\r\n";
  device.Write(u"\\.registry.reg", damaged);
  // The page is a single caption naming the damaged line and the table stays empty. Clear(0) then
  // leaves the file byte for byte as it was.
  FillHardwareButtonsPage(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, RowKind::kCaption);
  EXPECT_NE(rows[0].label.find(u"line 3"), Text::npos) << ToUtf8(rows[0].label);
  EXPECT_EQ(HardwareButtons().Count(), 0u);
  HardwareButtons().Clear(0);
  EXPECT_EQ(device.Read(u"\\.registry.reg"), damaged);
}

TEST_F(HardwareButtonsTest, AtMostTwentyButtonsAreListed) {
  // 25 named buttons exist, but the page lists only 20.
  for (int i = 0; i < 25; ++i) {
    const Text n = FromUtf8(std::to_string(100 + i));
    Button(n, u"Button " + n, u"cmd");
  }
  FillHardwareButtonsPage(rows);
  EXPECT_EQ(rows.size(), 20u);
}

}  // namespace
}  // namespace zl
