#include "menus/menu_item_fields.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zl
