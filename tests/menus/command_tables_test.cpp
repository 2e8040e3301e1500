/*
 * Checks the three command tables (menu, button and row) against the reference list below: their
 * sizes, the command text and label id at each one-based position, the button table's own command
 * lines, the bounds CommandAt accepts, table names and labels taken from the string table. A
 * command has the same label id in every table that holds it. Only the button table can hold a
 * command line that differs from the command itself.
 */
#include "menus/command_tables.h"

#include <gtest/gtest.h>

namespace zl {
namespace {

// One row per command: its text and label id, and its position in the menu,
// button and row tables (0: not there) with the button table's own text.
struct Row {
  const char16_t* command;
  unsigned label;
  int menu;
  int button;
  int row;
  const char16_t* buttonText;
};
// 34 rows. #BACK has no button or row; #TOP, #TASKS and #CLOSETASKS also have no row. That gives
// the sizes 34, 33 and 30 checked below. #FS sits out of menu order at button 9 and row 22.
constexpr Row kRows[] = {
    {u"#POWEROFF", 302, 1, 1, 1, nullptr},
    {u"#SCREENOFF", 308, 2, 2, 2, nullptr},
    {u"#TOP", 330, 3, 3, 0, u"#DISPLAY #MENU(#TOP)"},
    {u"#ROTATE", 309, 4, 4, 3, nullptr},
    {u"#RS0", 20442, 5, 5, 4, nullptr},
    {u"#RS90", 20443, 6, 6, 5, nullptr},
    {u"#RS180", 20444, 7, 7, 6, nullptr},
    {u"#RS270", 20445, 8, 8, 7, nullptr},
    {u"#VIEWCLOG", 20447, 9, 10, 8, u"#DISPLAY #MENU(#VIEWCLOG)"},
    {u"#CLEARCLOG", 20446, 10, 11, 9, nullptr},
    {u"#TASKS", 313, 11, 12, 0, nullptr},
    {u"#CLOSETASKS", 20524, 12, 13, 0, nullptr},
    {u"#CLOSEA", 316, 13, 14, 10, nullptr},
    {u"#CLOSEB", 317, 14, 15, 11, nullptr},
    {u"#CLOSEC", 315, 15, 16, 12, nullptr},
    {u"#TOTODAY", 319, 16, 17, 13, nullptr},
    {u"#CUT", 321, 17, 18, 14, nullptr},
    {u"#COPY", 320, 18, 19, 15, nullptr},
    {u"#PASTE", 322, 19, 20, 16, nullptr},
    {u"#TODAY", 310, 20, 21, 17, nullptr},
    {u"#SIPON", 323, 21, 22, 18, nullptr},
    {u"#SIPOFF", 324, 22, 23, 19, nullptr},
    {u"#SIPTOGGLE", 325, 23, 24, 20, nullptr},
    {u"#FS", 20508, 24, 9, 22, nullptr},
    {u"#SSCREEN", 326, 25, 25, 21, u"#ISSCREEN"},
    {u"#NEXTTASK", 327, 26, 26, 23, nullptr},
    {u"#BACK", 20183, 27, 0, 0, nullptr},
    {u"#CONTROLPANEL", 305, 28, 27, 24, u"#DISPLAY #MENU(#CONTROLPANEL)"},
    {u"#STARTMENU", 20191, 29, 28, 25, nullptr},
    {u"#HELP", 328, 30, 29, 26, nullptr},
    {u"#FIND", 329, 31, 30, 27, nullptr},
    {u"#SOFTRESET", 301, 32, 31, 28, nullptr},
    {u"#QSOFTRESET", 334, 33, 32, 29, nullptr},
    {u"#HARDRESET", 311, 34, 33, 30, nullptr},
};

TEST(CommandTables, HoldEveryCommandAtItsPlace) {
  EXPECT_EQ(Commands(CommandTable::Menu).size(), 34u);
  EXPECT_EQ(Commands(CommandTable::Button).size(), 33u);
  EXPECT_EQ(Commands(CommandTable::Row).size(), 30u);
  for (const auto& r : kRows) {
    const struct {
      CommandTable table;
      int position;
      const char16_t* text;
    } places[] = {{CommandTable::Menu, r.menu, r.command},
                  {CommandTable::Button, r.button, r.buttonText ? r.buttonText : r.command},
                  {CommandTable::Row, r.row, r.command}};
    for (const auto& p : places) {
      // Position 0 marks a command absent from that table, so it is not looked up.
      if (p.position == 0) continue;
      auto entry = CommandAt(p.table, p.position);
      // ASSERT ends the whole test on a missing entry, because the lines below dereference it.
      ASSERT_TRUE(entry) << ToUtf8(r.command);
      EXPECT_EQ(TextView(entry->command), p.text) << CommandTableName(p.table) << " " << p.position;
      // The same label id is expected in each of the three tables.
      EXPECT_EQ(entry->labelId, r.label) << ToUtf8(r.command);
    }
  }
}

TEST(CommandTables, RefuseDismissedChoicesAndKnowTheirNames) {
  EXPECT_FALSE(CommandAt(CommandTable::Menu, 0));
  // 35 is one past the menu table's 34 entries and 31 one past the row table's 30; position 0 and
  // negative positions are refused as well.
  EXPECT_FALSE(CommandAt(CommandTable::Menu, 35));
  EXPECT_FALSE(CommandAt(CommandTable::Row, 31));
  EXPECT_FALSE(CommandAt(CommandTable::Button, -1));
  EXPECT_EQ(CommandTableFromName("button"), CommandTable::Button);
  // "button" is accepted as a table name but the capitalised "Menu" is not.
  EXPECT_FALSE(CommandTableFromName("Menu"));
}

TEST(CommandTables, LabelsComeFromTheStringTable) {
  // Menu 3 is #TOP with label 330, row 18 is #SIPON with label 323 (its trailing blank kept), and
  // button 25 is #SSCREEN with label 326.
  EXPECT_EQ(CommandLabel(*CommandAt(CommandTable::Menu, 3)), u"Favorites");
  EXPECT_EQ(CommandLabel(*CommandAt(CommandTable::Row, 18)), u"Show Keyboard ");
  EXPECT_EQ(CommandLabel(*CommandAt(CommandTable::Button, 25)), u"Save Screen");
}

}  // namespace
}  // namespace zl
