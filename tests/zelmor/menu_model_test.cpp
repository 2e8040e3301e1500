/*
 * Tests how menus are built from menu files, folders and built-in names. BuildMenu reads each line
 * of a menu file against the loaded templates and turns it into an entry with a kind, text,
 * action, target, greyed state and icon. BuildFolderMenu lists a folder's subfolders and masked
 * files. Both cut a menu at kMostEntries and add a closing note. SetUp writes the definitions and
 * a few programs, shortcuts and menus into each test's fresh TempDevice.
 */
#include "zelmor/menu_model.h"

#include <gtest/gtest.h>

#include "config/configuration.h"
#include "menus/definitions.h"
#include "locale/text_lookup.h"
#include "menus/menu_file.h"
#include "zelmor/screen_parts.h"
#include "test_support.h"

namespace zl::zelmor {
namespace {

// One CRLF-ended line for each line kind the tests use; kinds missing from it, such as #unknown,
// come out as greyed items with no action.
constexpr char kDefinitions[] =
    "#cmd;Program;#NAME;Name;#PATH;File:FILE;#ICON;Icon:ICON;#PARAM;Parameters\r\n"
    "#cfg;Submenu;#NAME;Name;#PATH;Menu;#ICON;Icon:ICON\r\n"
    "#fld;Folder;#NAME;Name;#PATH;Folder:FOLDER;#ICON;Icon:ICON;#MASK;Mask\r\n"
    "#insertfld;Folder contents;#PATH;Folder:FOLDER;#MASK;Mask\r\n"
    "#keyword;Command text;#NAME;Name;#TEXT;Words\r\n"
    "#caption;Caption;#TEXT;Text\r\n"
    "#separator;Separator\r\n"
    "#TOP;Favorites;#NAME;Name;#ICON;Icon:ICON\r\n"
    "#SCREENOFF;Screen off;#NAME;Name;#ICON;Icon:ICON\r\n"
    "#BACK;Back;#NAME;Name\r\n";

class MenuModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device_.Write(u"\\Program Files\\Zelmor\\zelmor.0000.def", kDefinitions);
    // At least one template must load from the file just written, or every test below would fail
    // for the wrong reason.
    ASSERT_GT(LoadTemplateSet(templates_, 0), 0u);
    // calc.exe exists so that entries naming it are not greyed, while gone.exe is never written;
    // tools.zmm below does the same for #cfg.
    device_.Write(u"\\Windows\\calc.exe", "x");
    device_.Write(u"\\Windows\\Start Menu\\Calc.lnk", "17#\\Windows\\calc.exe");
    device_.Write(u"\\Windows\\Start Menu\\Games\\Solitaire.lnk", "1#s");
    device_.Write(u"\\Windows\\Start Menu\\notes.txt", "n");
    device_.Write(u"\\Program Files\\Zelmor\\tools.zmm", "#separator\r\n");
  }
  // Every call overwrites the same m.zmm in the program folder and names it relatively.
  Menu Build(const std::string& bytes, const MenuList* favourites = nullptr) {
    device_.Write(u"\\Program Files\\Zelmor\\m.zmm", bytes);
    return BuildMenu(u"m.zmm", config_, {&templates_, favourites});
  }

  test::TempDevice device_;
  TemplateSet templates_;
  Configuration config_ = DefaultConfiguration();
};

TEST_F(MenuModelTest, EntriesOfEachKindOfLine) {
  const Menu menu = Build(
      "#caption #TEXT(Hello)\r\n"
      "#cmd #PATH(\\Windows\\calc.exe) #PARAM(-x) #ICON(\\lib.dll?7)\r\n"
      "#cmd #NAME(Gone) #PATH(\\Windows\\gone.exe)\r\n"
      "#separator\r\n"
      "#cfg #NAME(Tools) #PATH(tools.zmm)\r\n"
      "#cfg #PATH(none.zmm)\r\n"
      "#fld #NAME(Games) #PATH(\\Windows\\Start Menu\\Games)\r\n"
      "#keyword #NAME(Log) #TEXT(#DISPLAY #MENU(#VIEWCLOG))\r\n"
      "#keyword #NAME(Off) #TEXT(#SCREENOFF)\r\n"
      "#SCREENOFF\r\n"
      "#TOP #NAME(Best)\r\n"
      "#BACK\r\n"
      "#unknown (x)\r\n");
  struct Want {
    EntryKind kind;
    Text text;
    EntryAction action;
    Text target;
    bool greyed;
  };
  // Without #NAME the text comes from the target's file name without its extension (calc, none). A
  // target that does not exist greys the entry. #keyword text holding #MENU(...) opens that menu.
  // Built-in lines get their own texts, and an unknown line keeps its raw text.
  const Want want[] = {
      {EntryKind::kCaption, u"Hello", EntryAction::kNone, u"", false},
      {EntryKind::kItem, u"calc", EntryAction::kStart, u"\\Windows\\calc.exe", false},
      {EntryKind::kItem, u"Gone", EntryAction::kStart, u"\\Windows\\gone.exe", true},
      {EntryKind::kSeparator, u"", EntryAction::kNone, u"", false},
      {EntryKind::kItem, u"Tools", EntryAction::kOpenMenu, u"tools.zmm", false},
      {EntryKind::kItem, u"none", EntryAction::kOpenMenu, u"none.zmm", true},
      {EntryKind::kItem, u"Games", EntryAction::kOpenFolder, u"\\Windows\\Start Menu\\Games", false},
      {EntryKind::kItem, u"Log", EntryAction::kOpenMenu, u"#VIEWCLOG", false},
      {EntryKind::kItem, u"Off", EntryAction::kCommand, u"#SCREENOFF", false},
      {EntryKind::kItem, u"Screen Off", EntryAction::kCommand, u"#SCREENOFF", false},
      {EntryKind::kItem, u"Best", EntryAction::kOpenMenu, u"#TOP", false},
      {EntryKind::kItem, u"Return", EntryAction::kBack, u"#BACK", false},
      {EntryKind::kItem, u"#unknown (x)", EntryAction::kNone, u"", true},
  };
  ASSERT_EQ(menu.entries.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const MenuEntry& e = menu.entries[i];
    EXPECT_EQ(e.kind, want[i].kind) << i;
    EXPECT_EQ(e.text, want[i].text) << i;
    EXPECT_EQ(e.action, want[i].action) << i;
    EXPECT_EQ(e.target, want[i].target) << i;
    EXPECT_EQ(e.greyed, want[i].greyed) << i;
  }
  EXPECT_EQ(menu.entries[1].parameters, u"-x");
  EXPECT_EQ(menu.entries[1].icon, (IconRef{u"\\lib.dll", 7}));
  // With no #ICON each kind falls back to a built-in icon: kIconProgram for a program, kIconFolder
  // for a sub-menu, kIconScreen for #SCREENOFF; a caption has none.
  EXPECT_EQ(menu.entries[2].icon, (IconRef{u"", kIconProgram}));
  EXPECT_EQ(menu.entries[4].icon, (IconRef{u"", kIconFolder}));
  EXPECT_EQ(menu.entries[9].icon, (IconRef{u"", kIconScreen}));
  EXPECT_FALSE(menu.entries[0].icon);
}

TEST_F(MenuModelTest, FolderContentsFoldersFirstMaskedAndInserted) {
  // Subfolders come first and carry the mask as their parameters. notes.txt does not match *.lnk,
  // so Games, Calc and the separator make three entries.
  const Menu menu = Build("#insertfld #PATH(\\Windows\\Start Menu) #MASK(*.lnk)\r\n#separator\r\n");
  ASSERT_EQ(menu.entries.size(), 3u);
  EXPECT_EQ(menu.entries[0].text, u"Games");
  EXPECT_EQ(menu.entries[0].action, EntryAction::kOpenFolder);
  EXPECT_EQ(menu.entries[0].parameters, u"*.lnk");
  EXPECT_EQ(menu.entries[1].text, u"Calc");  // file types hidden
  EXPECT_EQ(menu.entries[1].target, u"\\Windows\\Start Menu\\Calc.lnk");

  config_.hideFileTypes = 0;
  // An empty mask lists every file, so notes.txt appears, and with hideFileTypes off the names
  // keep their extensions.
  const Menu all = BuildFolderMenu(u"\\Windows\\Start Menu", u"", config_);
  ASSERT_EQ(all.entries.size(), 3u);
  EXPECT_EQ(all.entries[1].text, u"Calc.lnk");
  EXPECT_EQ(all.entries[2].text, u"notes.txt");
  EXPECT_EQ(all.entries[2].icon, (IconRef{u"", kIconDocument}));
  EXPECT_EQ(ShortcutCommand(u"\\Windows\\Start Menu\\Calc.lnk"), u"\\Windows\\calc.exe");
  EXPECT_FALSE(ShortcutCommand(u"\\Windows\\Start Menu\\notes.txt"));
}

// A missing menu file, a missing folder and a menu file with no item line each yield one greyed
// entry with no action.
TEST_F(MenuModelTest, MissingMenusAndFoldersShowOneGreyedPlaceholder) {
  for (const Menu& menu : {BuildMenu(u"missing.zmm", config_, {&templates_, nullptr}),
                           BuildFolderMenu(u"\\Nowhere", u"", config_), Build("no item\r\n;comment\r\n")}) {
    ASSERT_EQ(menu.entries.size(), 1u);
    EXPECT_TRUE(menu.entries[0].greyed);
    EXPECT_EQ(menu.entries[0].action, EntryAction::kNone);
  }
}

TEST_F(MenuModelTest, BuiltInMenusTheDesktopLacksAreLabelledStandIns) {
  const struct {
    const char16_t* name;
    unsigned label;
    std::size_t programs;
  } cases[] = {
      {u"#TASKS", 20712, StandInPrograms().size()},
      {u"#closetasks", 20713, StandInPrograms().size()},
      {u"#VIEWCLOG", 20714, 0},
      {u"#CONTROLPANEL", 20715, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    // Each built-in name gives a caption looked up by its label. Of these, only the two task menus
    // list the programs of StandInPrograms after the caption, none of them greyed.
    const Menu menu = BuildMenu(c.name, config_, {&templates_, nullptr});
    ASSERT_EQ(menu.entries.size(), 1 + c.programs);
    EXPECT_EQ(menu.entries[0].kind, EntryKind::kCaption);
    EXPECT_EQ(menu.entries[0].text, LookupText(c.label));
    EXPECT_NE(menu.entries[0].text.find(u"stand-in"), Text::npos);
    for (std::size_t i = 1; i < menu.entries.size(); ++i) {
      EXPECT_EQ(menu.entries[i].text, StandInPrograms()[i - 1].name);
      EXPECT_FALSE(menu.entries[i].greyed);
    }
  }
}

TEST_F(MenuModelTest, AMenuCutAtTheBoundSaysHowManyWereLeftOut) {
  // A folder of 503 files, a menu of 498 lines and that folder inserted.
  for (int i = 0; i < 503; ++i) device_.Write(u"\\Big\\f" + FromUtf8(std::to_string(1000 + i)) + u".txt", "x");
  device_.Write(u"\\Big\\skip.bin", "x");
  const Menu folder = BuildFolderMenu(u"\\Big", u"*.txt", config_);
  // The counts fit only if kMostEntries is 500. The folder keeps f1000 to f1499 sorted by name,
  // leaves out f1500 to f1502 and adds one greyed note. skip.bin does not match the mask.
  ASSERT_EQ(folder.entries.size(), kMostEntries + 1);
  EXPECT_EQ(folder.leftOut, 3u);
  EXPECT_EQ(folder.entries.back().text, u"3 entries left out");
  EXPECT_TRUE(folder.entries.back().greyed);
  EXPECT_EQ(folder.entries[kMostEntries - 1].text, u"f1499");

  std::string lines;
  for (int i = 0; i < 498; ++i) lines += "#separator\r\n";
  const Menu items = Build(lines + "#insertfld #PATH(\\Big) #MASK(*.txt)\r\n#separator\r\n");
  // 498 separators, 503 inserted files and one more separator make 1002 lines; keeping 500 leaves
  // 502 out.
  EXPECT_EQ(items.leftOut, 498u + 503u + 1u - kMostEntries);
  EXPECT_EQ(items.entries.back().text, u"502 entries left out");
  // Exactly at the bound nothing is said.
  const Menu full = Build(std::string(lines) + "#separator\r\n#separator\r\n");
  EXPECT_EQ(full.entries.size(), kMostEntries);
  EXPECT_EQ(full.leftOut, 0u);
}

TEST_F(MenuModelTest, ProgramsShowTheirOwnIconUnlessIconsAreOff) {
  device_.Write(u"\\Windows\\Start Menu\\Quoted.lnk", "30#\"\\Program Files\\A\\a.exe\" -x");
  device_.Write(u"\\Windows\\Start Menu\\Bare.lnk", "9#notes.exe");
  device_.Write(u"\\Windows\\Start Menu\\Doc.lnk", "20#\\My Documents\\a.txt");
  const struct {
    const char16_t* path;
    std::optional<Text> program;
  } cases[] = {
      {u"\\Windows\\calc.exe", u"\\Windows\\calc.exe"},
      {u"\\Windows\\Start Menu\\Calc.lnk", u"\\Windows\\calc.exe"},
      {u"\\Windows\\Start Menu\\Quoted.lnk", u"\\Program Files\\A\\a.exe"},
      {u"\\Windows\\Start Menu\\Bare.lnk", u"\\Windows\\notes.exe"},
      {u"\\Windows\\Start Menu\\Doc.lnk", std::nullopt},
      {u"\\Windows\\Start Menu\\notes.txt", std::nullopt},
  };
  // ProgramFileOf resolves a program to itself, a shortcut to its target, a quoted target to the
  // path without its arguments, and a bare name to a path under \Windows; a document target or a
  // plain file has no program.
  for (const auto& c : cases) EXPECT_EQ(ProgramFileOf(c.path), c.program) << ToUtf8(c.path);

  const char lines[] = "#cmd #PATH(\\Windows\\calc.exe)\r\n#cmd #PATH(\\Windows\\calc.exe) #ICON(\\l.dll?3)\r\n";
  Menu menu = Build(lines);
  // An item without #ICON shows its program's own icon through programIcon, while icon keeps
  // kIconProgram as the fallback.
  EXPECT_EQ(menu.entries[0].programIcon, u"\\Windows\\calc.exe");
  EXPECT_EQ(menu.entries[0].icon, (IconRef{u"", kIconProgram}));
  EXPECT_TRUE(menu.entries[1].programIcon.empty());  // the item's own icon wins
  // Entries [0] to [2] of this listing are Games, Bare and Calc, because subfolders come first and
  // files sort by name.
  EXPECT_EQ(BuildFolderMenu(u"\\Windows\\Start Menu", u"*.lnk", config_).entries[2].programIcon,
            u"\\Windows\\calc.exe");
  // notGetIcons turns program icons off for menu files and folder listings alike.
  config_.notGetIcons = 1;
  menu = Build(lines);
  EXPECT_TRUE(menu.entries[0].programIcon.empty());
  EXPECT_TRUE(BuildFolderMenu(u"\\Windows\\Start Menu", u"*.lnk", config_).entries[2].programIcon.empty());
}

TEST_F(MenuModelTest, FavouritesUpToTheirNumber) {
  const MenuList favourites = {
      *ReadMenuLine(u"#cmd #PATH(\\Windows\\calc.exe)", templates_),
      *ReadMenuLine(u"#SCREENOFF", templates_),
      *ReadMenuLine(u"#cfg #PATH(tools.zmm)", templates_),
  };
  // topNums keeps the first two favourites in their order; a negative number leaves only the
  // greyed placeholder.
  config_.topNums = 2;
  const Menu top = BuildMenu(u"#TOP", config_, {&templates_, &favourites});
  ASSERT_EQ(top.entries.size(), 2u);
  EXPECT_EQ(top.entries[1].target, u"#SCREENOFF");
  config_.topNums = -5;
  EXPECT_TRUE(BuildMenu(u"#TOP", config_, {&templates_, &favourites}).entries[0].greyed);
}

TEST(IconRef, FromText) {
  EXPECT_EQ(ParseIconRef(u"\\Program Files\\Zelmor\\deficons.dll?20"),
            (IconRef{u"\\Program Files\\Zelmor\\deficons.dll", 20}));
  EXPECT_EQ(ParseIconRef(u"?3"), (IconRef{u"", 3}));
  // An icon reference is a path, a '?' and a non-negative index. The path may be empty, but a
  // missing '?' is refused, as is an index that is empty, negative or too large to hold.
  EXPECT_FALSE(ParseIconRef(u""));
  EXPECT_FALSE(ParseIconRef(u"lib.dll"));
  EXPECT_FALSE(ParseIconRef(u"lib.dll?"));
  EXPECT_FALSE(ParseIconRef(u"lib.dll?-1"));
  EXPECT_FALSE(ParseIconRef(u"lib.dll?99999999999"));
}

}  // namespace
}  // namespace zl::zelmor
