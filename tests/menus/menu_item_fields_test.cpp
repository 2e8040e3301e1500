#include "menus/menu_item_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/definitions.h"
#include "menus/menu_file.h"
#include "menus/menu_item.h"
#include "test_support.h"

namespace zl {
namespace {

const TemplateSet& Templates() {
  static const TemplateSet set = ParseDefinitions(
      "#cmd;Program;#NAME;Name;#PATH;Program:FILE\n"
      "#TOP;Favorites\n");
  return set;
}

TEST(MenuItemFields, ItemsShareTheirTemplatesShapeUntilOneChangesIt) {
  MenuList list = ParseMenuText("#cmd #NAME(a)\n#cmd #NAME(b)\n", Templates());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(&list[0].Data().Shape(), &Templates()[0].Data().Shape());
  EXPECT_EQ(&list[1].Data().Shape(), &Templates()[0].Data().Shape());

  list[0].labels[0] = u"Title";
  EXPECT_EQ(list[0].labels[0], u"Title");
  EXPECT_EQ(list[1].labels[0], u"Name");
  EXPECT_EQ(Templates()[0].labels[0], u"Name");
  EXPECT_EQ(list[0].values[0], u"a");  // the values stay the item's own
}

TEST(MenuItemFields, ValuesOutsideTheCodePageAreKeptAsTheyAre) {
  MenuItem item = Templates()[0];
  item.values[0] = u"\u20AC\u00E9";  // both in the code page
  item.values[1] = u"\u4E2D";        // not in it
  EXPECT_EQ(item.values[0], u"\u20AC\u00E9");
  EXPECT_EQ(item.values[1], u"\u4E2D");
  ComposeLine(item);
  EXPECT_EQ(item.line, u"#cmd  #NAME(\u20AC\u00E9)  #PATH(\u4E2D) ");
}

TEST(MenuItemFields, AChangedValueLeavesTheLineUntilItIsComposed) {
  MenuList list = ParseMenuText("#cmd #NAME(a)\n", Templates());
  MenuItem& item = list[0];
  EXPECT_EQ(item.line, u"#cmd  #NAME(a) ");
  item.values[0] = u"b";
  EXPECT_EQ(item.line, u"#cmd  #NAME(a) ");
  ComposeLine(item);
  EXPECT_EQ(item.line, u"#cmd  #NAME(b) ");
}

TEST(MenuItemFields, AFileReadInPartsGivesWhatItsWholeTextGives) {
  // A line that runs across the parts the file is read in, and a last line
  // without a line end.
  const std::string bytes = "#TOP\r\n#cmd #NAME(" + std::string(300000, 'n') + ") #PATH(p)\r\n#cmd #NAME(x)";
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\m.zmm", bytes);
  MenuList list;
  LoadMenuFile(list, u"m.zmm", Templates());
  MenuList whole = ParseMenuText(bytes, Templates());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list, whole);
  EXPECT_EQ(list[1].values[1], u"p");
  EXPECT_EQ(list[2].values[0], u"x");
}

TEST(MenuItemFields, TheReaderGivesWhatReadingEachLineGives) {
  // Keys in other cases and with blanks, "#" and parentheses near a line's
  // end, bytes outside ASCII in its last eight, nested and unclosed values,
  // and many different heads, so that remembered keys are replaced.
  std::vector<std::string> lines = {
      "#TOP",          "#top ",         "# T O P",        "#TOPx",           "#",
      "#cmd",          "#CMD #name(A)", "#cmd#NAME(a)",   "#cmd #NAME(a(b)c) #PATH(p)",
      "#cmd #NAME(a",  "#cmd #NAME(a)#PATH(\\x\\y)#",      "#cmd  #NAME(\xE9\xC9)",
      "#cmd #path(#NAME(x))",           "#cmd #NAME()",   "#cmd #NAME(a)(b)",
      "#cmd #NAME(" + std::string(1100, 'v') + ")",       "#cmd (#NAME(a)",
      "#c\xC9" "d #NAME(a)", "#T" + std::string(60, ' ') + "OP", "#cmd \xC9#NAME(a)#",         "#cmd #NAME(\xC9(\xC9)) #P(",
  };
  for (int i = 0; i < 300; ++i) lines.push_back("#k" + std::to_string(i) + " #NAME(a)");
  for (int i = 0; i < 300; ++i) lines.push_back(i % 2 ? "#cmd #NAME(b)" : "# top");
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const MenuList list = ParseMenuText(bytes, Templates());
  MenuList expected;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    if (auto item = ReadMenuLine(FromAnsi(std::string_view(bytes).substr(start, end - start)), Templates())) {
      expected.push_back(*item);
    }
  }
  ASSERT_EQ(list.size(), expected.size());
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], expected[i]) << i;
}

TEST(MenuItemFields, ItemsReadTogetherAreKeptAndFreedOneByOne) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += "#cmd #NAME(n" + std::to_string(i) + ") #PATH(p)\n";
  MenuList copies;
  {
    MenuList list = ParseMenuText(bytes, Templates());
    for (std::size_t i = 0; i < list.size(); i += 7) copies.push_back(list[i]);
    MenuList moved = std::move(list);
    for (std::size_t i = moved.size(); i-- > 0;) {
      if (i % 2 == 0) moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ASSERT_EQ(moved.size(), 2500u);
    EXPECT_EQ(moved[0].values[0], u"n1");
    EXPECT_EQ(moved[2499].values[0], u"n4999");
    copies.push_back(std::move(moved[1]));
  }
  ASSERT_EQ(copies.size(), 716u);
  EXPECT_EQ(copies[1].values[0], u"n7");
  EXPECT_EQ(copies.back().values[0], u"n3");
  copies.back().values[0] = u"changed";
  EXPECT_EQ(copies.back().values[1], u"p");
}

TEST(MenuItemFields, ArenaBlocksOutliveTheArenaAndMayGoBeforeIt) {
  // Blocks freed while the arena still hands out room from their chunk,
  // and blocks freed after it is gone, across several chunks, growing up
  // to the mapped ones; the sanitizer build sees a chunk freed early (or,
  // from malloc, never).
  std::vector<std::unique_ptr<ItemData>> kept;
  {
    ItemArena arena;
    for (int i = 0; i < 80000; ++i) {
      std::unique_ptr<ItemData> data = arena.New(Templates()[0].Data().shape, i % 3 == 0 ? 40 : 0);
      if (i % 2 == 0) kept.push_back(std::move(data));  // the others go at once
    }
    kept.erase(kept.begin(), kept.begin() + 20000);
  }
  ASSERT_EQ(kept.size(), 20000u);
  for (const auto& data : kept) EXPECT_EQ(&data->Shape(), &Templates()[0].Data().Shape());
}

}  // namespace
}  // namespace zl
