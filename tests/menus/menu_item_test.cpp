/*
 * Checks template lookup, line parsing and line composition for a single menu item against a small
 * template set built from definition text. Each test gets its own copy of the set from
 * Templates(), so changes such as appending a duplicate template stay local to that test.
 * FindTemplate picks a template by key, ApplyTemplate fills an item's slots from a line and then
 * composes its canonical line, and ComposeLine rebuilds that line from the slots.
 * SetParameterValue changes one slot and leaves composing to the caller, while ItemListText
 * chooses the text a list shows for the item.
 */
#include "menus/menu_item.h"

#include <gtest/gtest.h>

#include "menus/definitions.h"

namespace zl {
namespace {

// Returns a fresh set on every call, in this order: #cmd with NAME, a FILE-kind PATH and an ICON
// slot; #cfg; #TOP with no slots; #caption with a TEXT slot.
TemplateSet Templates() {
  return ParseDefinitions(
      "#cmd;Program;#NAME;Name;#PATH;Program:FILE;#ICON;Icon:ICON\n"
      "#cfg;Submenu;#NAME;Name;#PATH;Menu\n"
      "#TOP;Favorites\n"
      "#caption;Caption;#TEXT;Text\n");
}

// The copy appended at index 4 has the same key, so getting &set[0] back shows the lookup stops at
// the first match; "#cm" shows that a prefix is not a match.
TEST(FindTemplate, IgnoresCaseAndBlanksAndTakesTheFirstMatch) {
  TemplateSet set = Templates();
  set.push_back(set[0]);
  set.back().displayName = u"second";
  EXPECT_EQ(FindTemplate(set, u"#cmd"), &set[0]);
  EXPECT_EQ(FindTemplate(set, u" # C M D "), &set[0]);
  EXPECT_EQ(FindTemplate(set, u"#top "), &set[2]);
  EXPECT_EQ(FindTemplate(set, u"#cm"), nullptr);
  EXPECT_EQ(FindTemplate(set, u""), nullptr);
  EXPECT_EQ(FindTemplate({}, u"#cmd"), nullptr);
}

TEST(ApplyTemplate, TakesValuesInSlotOrderAndComposesTheCanonicalLine) {
  const TemplateSet set = Templates();
  MenuItem item;
  // Keywords match in any case and are stored in the template's slot order, not the order of the
  // line; #OTHER has no slot and is dropped.
  ASSERT_TRUE(ApplyTemplate(item, u"#cmd #PATH(\\Windows\\pword.exe) #name(Word) #OTHER(x)", &set[0]));
  EXPECT_EQ(item.key, u"#cmd");
  EXPECT_EQ(item.displayName, u"Program");
  EXPECT_EQ(item.values[0], u"Word");
  EXPECT_EQ(item.values[1], u"\\Windows\\pword.exe");
  EXPECT_EQ(item.values[2], u"");
  EXPECT_EQ(item.kinds[1], kParameterFile);
  // The composed form puts two blanks before each parameter and one blank at the end, and leaves
  // out the empty ICON slot.
  EXPECT_EQ(item.line, u"#cmd  #NAME(Word)  #PATH(\\Windows\\pword.exe) ");

  // The line may be the item's own, and a missing line or template fails.
  ASSERT_TRUE(ApplyTemplate(item, item.line, &set[0]));
  EXPECT_EQ(item.line, u"#cmd  #NAME(Word)  #PATH(\\Windows\\pword.exe) ");
  // The copy proves that both failing calls leave the item exactly as it was.
  MenuItem untouched = item;
  EXPECT_FALSE(ApplyTemplate(item, std::nullopt, &set[0]));
  EXPECT_FALSE(ApplyTemplate(item, u"#cmd", nullptr));
  EXPECT_EQ(item, untouched);
}

TEST(ApplyTemplate, KeepsBalancedParenthesesAndCutsAtAnUnbalancedOne) {
  const TemplateSet set = Templates();
  MenuItem item;
  ApplyTemplate(item, u"#cmd #NAME(a (b) c) #PATH(x)", &set[0]);
  EXPECT_EQ(item.values[0], u"a (b) c");
  // The first ")" closes the value, so the stray " b)" is lost and is missing from the composed
  // line.
  ApplyTemplate(item, u"#cmd #NAME(a) b) #PATH(x)", &set[0]);
  EXPECT_EQ(item.values[0], u"a");
  EXPECT_EQ(item.line, u"#cmd  #NAME(a)  #PATH(x) ");
}

TEST(ComposeLine, LeavesRawLinesAndEmptyValuesOut) {
  const TemplateSet set = Templates();
  MenuItem raw;
  // An item with no key counts as a raw line, and ComposeLine leaves its text alone.
  raw.line = u"#whatever  (kept as it is)";
  ComposeLine(raw);
  EXPECT_EQ(raw.line, u"#whatever  (kept as it is)");

  // #TOP has no slots, so composing gives just the key and the trailing blank.
  MenuItem item = set[2];
  ComposeLine(item);
  EXPECT_EQ(item.line, u"#TOP ");
  item = set[0];
  item.values[1] = u"p";
  ComposeLine(item);
  EXPECT_EQ(item.line, u"#cmd  #PATH(p) ");
}

// The 200 and 100 character values push the line past kLineLimit, yet every parameter is kept, and
// ComposedLength predicts the exact length.
TEST(ComposeLine, LeavesNoParameterOutOfALongLine) {
  const TemplateSet set = Templates();
  MenuItem item = set[0];
  item.values[0] = Text(200, u'n');
  item.values[1] = Text(100, u'p');  // takes the line past its limit
  item.values[2] = u"i?1";
  ComposeLine(item);
  EXPECT_EQ(item.line, u"#cmd  #NAME(" + Text(200, u'n') + u")  #PATH(" + Text(100, u'p') + u")  #ICON(i?1) ");
  EXPECT_EQ(ComposedLength(item), item.line.size());
  EXPECT_GT(item.line.size(), MenuItem::kLineLimit);
}

TEST(SetParameterValue, ChangesOnlyTheFirstSlotOfThatKeyword) {
  MenuItem item = Templates()[0];
  // The return value is the slot index: 1 for PATH, 0 for NAME and -1 for a keyword the template
  // lacks.
  EXPECT_EQ(SetParameterValue(item, u"#path", u"\\a.exe"), 1);
  EXPECT_EQ(item.values[1], u"\\a.exe");
  EXPECT_EQ(SetParameterValue(item, u"#PARAM", u"x"), -1);
  // A 400-character value is cut to kFieldCapacity - 1 characters.
  EXPECT_EQ(SetParameterValue(item, u"#NAME", Text(400, u'x')), 0);
  EXPECT_EQ(item.values[0].size(), MenuItem::kFieldCapacity - 1);
  EXPECT_EQ(item.line, u"");  // the caller composes
}

struct ListTextCase {
  const char16_t* line;
  bool hide;
  const char16_t* expected;
};

// With hide set, only the last extension of the final name is dropped: "My.Folder\readme" gives
// "readme" and "a.tar.gz" gives "a.tar". A path ending in a backslash has no name, so the display
// name is used.
TEST(ItemListText, PrefersNameThenPathThenTextThenDisplayName) {
  const ListTextCase cases[] = {
      {u"#cmd  #NAME(Word)  #PATH(\\Windows\\pword.exe) ", false, u"Word"},
      {u"#cmd  #PATH(\\Windows\\pword.exe) ", false, u"pword.exe"},
      {u"#cmd  #PATH(\\Windows\\pword.exe) ", true, u"pword"},
      {u"#cmd  #PATH(\\My.Folder\\readme) ", true, u"readme"},
      {u"#cmd  #PATH(\\Archive\\a.tar.gz) ", true, u"a.tar"},
      {u"#cmd  #PATH(plain.txt) ", false, u"plain.txt"},
      {u"#cmd  #PATH(\\Windows\\) ", false, u"Program"},
      {u"#caption  #TEXT(Hello) ", false, u"Hello"},
      {u"#cmd  #PATH(\\x.exe)  #TEXT(ignored) ", false, u"x.exe"},
      {u"#cmd  #MYNAME(sub) ", false, u"sub"},  // any "NAME(" counts
      {u"#cmd ", false, u"Program"},
  };
  for (const auto& c : cases) {
    // Each case starts from the #cmd template, so the fallback text is "Program".
    MenuItem item = Templates()[0];
    item.line = c.line;
    EXPECT_EQ(ItemListText(item, c.hide), c.expected) << ToUtf8(c.line);
  }
  // A raw item has no display name to fall back on, so its list text is empty.
  MenuItem raw;
  raw.line = u"#unknown";
  EXPECT_EQ(ItemListText(raw, false), u"");
}

}  // namespace
}  // namespace zl
