/*
 * Checks the text conversions: the eight-bit code page both ways, UTF-8 with U+FFFD for broken
 * input, lowering limited to Latin letters, and the capacity rule of Truncated.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace zl {
namespace {

TEST(AnsiText, RoundTripsEveryByteOfTheCodePage) {
  std::string all;
  // Bytes 1 to 255; zero is left out.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
  EXPECT_EQ(FromAnsi("\x80\x9f\xe4"), u"\u20AC\u0178\u00E4");
}

TEST(AnsiText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(ToAnsi(u"a\u4E2Db"), "a?b");
  EXPECT_EQ(ToAnsi(u"x\U0001F600y"), "x?y");  // one '?' for a surrogate pair
}

TEST(Utf8Text, RoundTripsAndReplacesBrokenSequences) {
  const Text t = u"Men\u00FC \u20AC \U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(t)), t);
  EXPECT_EQ(FromUtf8("a\xC3"), u"a\uFFFD");
  // Each byte of an overlong sequence becomes its own replacement character.
  EXPECT_EQ(FromUtf8("\xE0\x80\x80"), u"\uFFFD\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(FromUtf8("Program 12.lnk"), u"Program 12.lnk");
  EXPECT_EQ(ToUtf8(Text(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD" "b");  // a lone surrogate
}

TEST(LowerChar, MapsLatinLettersOnly) {
  EXPECT_EQ(LowerChar(u'A'), u'a');
  EXPECT_EQ(LowerChar(u'\u00C4'), u'\u00E4');
  EXPECT_EQ(LowerChar(u'\u00D7'), u'\u00D7');  // multiplication sign
  EXPECT_EQ(LowerChar(u'\u0160'), u'\u0161');
  EXPECT_EQ(LowerChar(u'\u0178'), u'\u00FF');
  EXPECT_EQ(LowerChar(u'#'), u'#');
}

TEST(Truncated, KeepsCapacityMinusOneUnits) {
  // Capacity counts a terminator, so 4 keeps three units and 0 keeps none.
  EXPECT_EQ(Truncated(u"abcdef", 4), u"abc");
  EXPECT_EQ(Truncated(u"ab", 4), u"ab");
  EXPECT_EQ(Truncated(u"ab", 0), u"");
}

}  // namespace
}  // namespace zl
