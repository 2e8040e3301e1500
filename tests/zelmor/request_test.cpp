/*
 * Tests how requests and command lines are read. ParseRequest takes #MENU, #DISPLAY and #CONFIG
 * from the words in any letter case and keeps the other words in order. ParseProgramOptions
 * separates double-dash options from request words.
 */
#include "zelmor/request.h"

#include <gtest/gtest.h>

namespace zl::zelmor {
namespace {

TEST(Request, WordsOfTheEditorsRequestsAndCommandLines) {
  struct Case {
    std::vector<Text> words;
    Request want;
  };
  // A path with its own parentheses stays whole. #MENU() sets an empty menu, while a bare #MENU is
  // kept among the other words. No words give a default Request.
  const Case cases[] = {
      {{u"#MENU(preview.tmp)", u"#DISPLAY"}, {u"preview.tmp", true, std::nullopt, {}}},
      {{u"#display", u"#menu(#TOP)"}, {u"#TOP", true, std::nullopt, {}}},
      {{u"#config(\\My Documents\\a (1).zcf)"}, {std::nullopt, false, u"\\My Documents\\a (1).zcf", {}}},
      {{u"#MENUNEW", u"#NAME(x)"}, {std::nullopt, false, std::nullopt, {u"#MENUNEW", u"#NAME(x)"}}},
      {{u"#MENU()", u"#MENU"}, {u"", false, std::nullopt, {u"#MENU"}}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRequest(c.words), c.want);
  EXPECT_EQ(ParseRequestText(u"#config(\\Program Files\\Zelmor\\other.zcf)").config,
            u"\\Program Files\\Zelmor\\other.zcf");
}

TEST(Request, ProgramOptions) {
  std::string error;
  auto o = ParseProgramOptions({"--root", "/r", "#MENU(a b.zmm)", "--program-folder", "\\P", "--render", "o.png",
                                "--dpi", "192", "--zoom", "1.5", "--select", "9,2", "#DISPLAY", "--clock", "09:41",
                                "--date", "2026-12-13"},
                               &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->root, std::filesystem::path("/r"));
  EXPECT_EQ(o->programFolder, u"\\P");
  EXPECT_EQ(o->render, std::filesystem::path("o.png"));
  EXPECT_EQ(o->dpi, 192);
  EXPECT_DOUBLE_EQ(o->zoom, 1.5);
  EXPECT_EQ(o->select, (std::vector<int>{9, 2}));
  EXPECT_EQ(o->clock, "09:41");
  EXPECT_EQ(o->date, "2026-12-13");
  EXPECT_EQ(o->words, (std::vector<Text>{u"#MENU(a b.zmm)", u"#DISPLAY"}));

  // After "--" every argument is a request word, so --help does not set help.
  auto ended = ParseProgramOptions({"--", "--help"}, &error);
  ASSERT_TRUE(ended);
  EXPECT_FALSE(ended->help);
  EXPECT_EQ(ended->words, std::vector<Text>{u"--help"});

  // Each of these is refused with a message: an unknown option, a missing value, a dpi of 12,
  // trailing characters, a zero or NaN zoom, an empty or zero selection item and an empty render
  // path. So are a clock that is not two-digit HH:MM, has an hour above 23 or minutes above 59,
  // and a date with a bad month, short year or non-digit day.
  const std::vector<std::vector<std::string>> bad = {
      {"--what"}, {"--root"}, {"--dpi", "12"}, {"--dpi", "96x"}, {"--zoom", "0"},
      {"--zoom", "nan"}, {"--select", "1,,2"}, {"--select", "0"}, {"--render", ""},
      {"--clock", "9:41"}, {"--clock", "24:00"}, {"--clock", "12:60"}, {"--date", "2026-13-01"},
      {"--date", "26-12-13"}, {"--date", "2026-12-1x"},
  };
  for (const auto& arguments : bad) {
    // Clearing first shows that each refusal writes its own message.
    error.clear();
    EXPECT_FALSE(ParseProgramOptions(arguments, &error)) << arguments[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace zl::zelmor
