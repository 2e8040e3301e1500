/*
 * Checks the case-free text helpers, whose lowering covers Latin letters beyond ASCII, along with
 * ExtractValue's reading of a word's bracketed value, the decimal and hexadecimal number readers,
 * and FileKind on a temporary device.
 */
#include "platform/text_ops.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zl {
namespace {

TEST(FindNoCase, FindsFirstOccurrenceIgnoringCase) {
  // "#Battery " is nine units, so the first match, written in upper case, is at 9.
  EXPECT_EQ(FindNoCase(u"#Battery #MENU(a) #menu(b)", u"#menu"), 9u);
  EXPECT_EQ(FindNoCase(u"\u00C4rger", u"\u00E4r"), 0u);  // code page letters lower too
  // An empty needle is found at 0 even in empty text; one longer than the text is never found.
  EXPECT_EQ(FindNoCase(u"abc", u""), 0u);
  EXPECT_EQ(FindNoCase(u"", u""), 0u);
  EXPECT_EQ(FindNoCase(u"ab", u"abc"), std::nullopt);
  EXPECT_EQ(FindNoCase(u"abc", u"x"), std::nullopt);
}

TEST(CompareNoCase, ZeroOnlyForEqualTexts) {
  EXPECT_EQ(CompareNoCase(u"Right-Top", u"RIGHT-TOP"), 0);
  EXPECT_NE(CompareNoCase(u"right", u"right-top"), 0);
  EXPECT_LT(CompareNoCase(u"a", u"B"), 0);
  EXPECT_EQ(LowerText(u"AbC\u00C9"), u"abc\u00E9");
}

TEST(ReplaceNoCase, ReplacesFirstAndRespectsCapacity) {
  Text t = u"#Menu #profile#main #PROFILE#";
  // Only the first match goes, whatever its case: removing "#profile#" turns "#profile#main" into
  // "main".
  EXPECT_TRUE(ReplaceNoCase(t, 260, u"#PROFILE#", u""));
  EXPECT_EQ(t, u"#Menu main #PROFILE#");
  EXPECT_TRUE(ReplaceNoCase(t, 260, u"#PROFILE#", u""));
  // With no match left the call returns false and changes nothing.
  EXPECT_FALSE(ReplaceNoCase(t, 260, u"#PROFILE#", u""));
  EXPECT_EQ(t, u"#Menu main ");

  Text s = u"abc";  // "abXYZ" + terminator needs 6 units
  // Capacity 5 is one unit short, so the text stays as it was.
  EXPECT_FALSE(ReplaceNoCase(s, 5, u"C", u"XYZ"));
  EXPECT_EQ(s, u"abc");
  EXPECT_TRUE(ReplaceNoCase(s, 6, u"C", u"XYZ"));
  EXPECT_EQ(s, u"abXYZ");
}

struct ExtractCase {
  const char16_t* word;
  const char16_t* line;
  std::optional<Text> value;
};

TEST(ExtractValue, Cases) {
  // A missing word gives no value while empty brackets give an empty one; brackets inside a value
  // nest, so a(b)c comes out whole.
  const ExtractCase cases[] = {
      {u"FONTSIZE", u"#Battery #fontsize(9) #x(1)", u"9"},
      {u"PATH", u"#sscreen #path()", u""},
      {u"PATH", u"#sscreen #delay(1)", std::nullopt},
      {u"cmd", u"#Tray #cmd(a(b)c) #icon(x)", u"a(b)c"},
      // the first occurrence wins, even inside another value
      {u"icon", u"#Tray #cmd(#icon(in)) #icon(out)", u"in"},
      // a missing closing character: the value runs to the end of the line
      {u"image", u"#closeskin #image(skin.bmp", u"skin.bmp"},
      {u"image", u"#closeskin #image(a(b)", u"a(b)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractValue(c.word, c.line, u'(', u')'), c.value) << ToUtf8(c.line);
  }
  // When the opening and closing characters are the same, the value stops at the next one.
  EXPECT_EQ(ExtractValue(u"x", u"x|a|b", u'|', u'|'), u"a");
}

TEST(ExtractValue, LooksAtMost1023CharactersAfterTheOpening) {
  // The closing bracket lies past the limit, so the 2000 letters are cut to 1023.
  Text line = u"#w(" + Text(2000, u'a') + u")";
  EXPECT_EQ(ExtractValue(u"#w", line, u'(', u')')->size(), 1023u);
}

TEST(NumberFromText, ReadsLikeTheRuntime) {
  // Leading blanks and one sign are skipped, reading stops at the first non-digit, no digits gives
  // 0, and overflow clamps to the 32-bit range.
  const std::pair<const char16_t*, std::int32_t> cases[] = {
      {u"  42abc", 42}, {u"-7", -7}, {u"+3", 3}, {u"abc", 0}, {u"", 0}, {u"- 5", 0},
      {u"\t12", 12},   {u"99999999999", 2147483647}, {u"-99999999999", -2147483647 - 1},
  };
  for (auto [text, value] : cases) EXPECT_EQ(NumberFromText(text), value) << ToUtf8(text);
}

TEST(HexFromText, ReadsOptionalPrefixAndReportsNoDigits) {
  EXPECT_EQ(HexFromText(u" 0x407"), 0x407u);
  // Reading stops at the first non-hex character; a bare 0x reads as zero rather than as no
  // digits, and nine digits saturate at 0xFFFFFFFF.
  EXPECT_EQ(HexFromText(u"40aZ"), 0x40Au);
  EXPECT_EQ(HexFromText(u"0x"), 0u);
  EXPECT_EQ(HexFromText(u"zz"), std::nullopt);
  EXPECT_EQ(HexFromText(u""), std::nullopt);
  EXPECT_EQ(HexFromText(u"123456789"), 0xFFFFFFFFu);
}

// Hexadecimal numbers take a sign as decimal ones do; a minus gives the
// negative value in 32 bits.
TEST(HexFromText, TakesAnOptionalSign) {
  // The last case saturates to 0xFFFFFFFF and is then negated in 32 bits, giving 1.
  const std::pair<const char16_t*, std::optional<std::uint32_t>> cases[] = {
      {u"+409", 0x409u},      {u" -1", 0xFFFFFFFFu}, {u"-0x10", 0xFFFFFFF0u},
      {u"+0x407", 0x407u},    {u"-", std::nullopt},  {u"+zz", std::nullopt},
      {u"- 5", std::nullopt}, {u"-123456789", 1u},
  };
  for (auto [text, value] : cases) EXPECT_EQ(HexFromText(text), value) << ToUtf8(text);
}

TEST(FileKind, ForwardsToTheCurrentDevice) {
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\zelmor.zcf", "x");
  device.Write(u"\\Storage Card\\.storagecard", "");
  EXPECT_EQ(ProgramFolder(), u"\\Program Files\\Zelmor");
  // Paths match in any case; 1 is a file, 2 a folder, 3 a folder holding a .storagecard file, and
  // 0 a path that does not exist.
  EXPECT_EQ(FileKind(u"\\program files\\zelmor\\ZELMOR.ZCF"), 1);
  EXPECT_EQ(FileKind(u"\\Program Files"), 2);
  EXPECT_EQ(FileKind(u"\\Storage Card"), 3);
  EXPECT_EQ(FileKind(u"\\nothing"), 0);
}

}  // namespace
}  // namespace zl

namespace zl {
namespace {

TEST(TextOps, StartsAndEndsWithoutRegardToCase) {
  EXPECT_TRUE(StartsWithNoCase(u"#MENU(x)", u"#menu"));
  EXPECT_TRUE(EndsWithNoCase(u"Calc.LNK", u".lnk"));
  // An empty suffix ends every text.
  EXPECT_TRUE(EndsWithNoCase(u"x", u""));
  EXPECT_FALSE(StartsWithNoCase(u"#ME", u"#MENU"));
  EXPECT_FALSE(EndsWithNoCase(u"lnk", u".lnk"));
  EXPECT_TRUE(StartsWithNoCase(u"\u00C9t\u00E9", u"\u00E9T"));
}

}  // namespace
}  // namespace zl
