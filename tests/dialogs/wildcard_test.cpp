/*
 * Tests the file-pattern helpers: SplitPatterns turns a semicolon list into lower-case patterns,
 * MatchWildcard matches one pattern against a whole name with * and ?, and MatchesAnyPattern
 * applies a split list to a name in any case.
 */
#include "dialogs/wildcard.h"

#include <gtest/gtest.h>

namespace zl {
namespace {

TEST(SplitPatterns, LowerCasesAndDropsEmptyPieces) {
  // Empty pieces between or after semicolons are dropped, so ";;" and a trailing ";" add nothing.
  EXPECT_EQ(SplitPatterns(u"*.DLL;*.exe;;*.Cpl;"), (std::vector<Text>{u"*.dll", u"*.exe", u"*.cpl"}));
  EXPECT_TRUE(SplitPatterns(u";").empty());
  EXPECT_TRUE(SplitPatterns(u"").empty());
  EXPECT_EQ(SplitPatterns(u"*.zcf"), (std::vector<Text>{u"*.zcf"}));
}

TEST(MatchWildcard, FollowsStarAndQuestionMark) {
  struct Case {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
  };
  // Matching covers the whole name: "*.zcf" rejects "zelmor.zcf.bak" and "mai" rejects "main",
  // while "*" and "*.*" accept the empty name.
  const Case cases[] = {
      {u"*.zcf", u"zelmor.zcf", true},
      {u"*.zcf", u"zelmor.zcf.bak", false},
      {u"*.zcf", u".zcf", true},
      {u"*.*", u"readme", true},  // the whole "*.*" also takes names without a dot
      {u"*.*", u"", true},
      {u"a*.*", u"abc", false},   // only the whole pattern is widened
      {u"a*.*", u"abc.d", true},
      {u"*", u"", true},
      {u"?", u"", false},
      {u"?", u"x", true},
      {u"??.txt", u"ab.txt", true},
      {u"??.txt", u"abc.txt", false},
      {u"main", u"main", true},
      {u"main", u"mains", false},
      {u"mai", u"main", false},
      {u"*ab*cd", u"xxabyyabzzcd", true},  // goes back after a partial match
      {u"*ab*cd", u"xxabyycdab", false},
      {u"a*b*c*", u"aXbYc", true},
      {u"***", u"anything", true},
      {u"*a", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", false},
      {u"z*.?mm", u"zelmor.zmm", true},
  };
  for (const auto& c : cases) {
    // The pattern and name are streamed into the failure message so a failing case can be told
    // apart.
    EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.matches)
        << ToUtf8(c.pattern) << " against " << ToUtf8(c.name);
  }
}

TEST(MatchesAnyPattern, IgnoresCaseAndNeedsAPattern) {
  const auto patterns = SplitPatterns(u"*.zcf;*.zmm");
  EXPECT_TRUE(MatchesAnyPattern(patterns, u"ZELMOR.ZCF"));
  EXPECT_TRUE(MatchesAnyPattern(patterns, u"Main.Zmm"));
  EXPECT_FALSE(MatchesAnyPattern(patterns, u"main.txt"));
  // An empty pattern list matches no name.
  EXPECT_FALSE(MatchesAnyPattern({}, u"main.zcf"));
  // Letters beyond ASCII compare in lower case too.
  EXPECT_TRUE(MatchesAnyPattern(SplitPatterns(u"\u00c9t\u00e9*"), u"\u00e9T\u00c9.txt"));
}

}  // namespace
}  // namespace zl
