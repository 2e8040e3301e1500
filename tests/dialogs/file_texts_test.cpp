/*
 * Checks the display texts for a file's size and its write time.
 */
#include "dialogs/file_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zl {
namespace {

TEST(FileSizeText, CountsInPowersOfAThousand) {
  struct Case {
    std::uint64_t bytes;
    const char16_t* text;
  };
  // Below 10000 bytes the count is shown as is. Up to 99,999,999 it is cut to whole KB with
  // thousands commas, and above that to whole MB without commas, even past 32 bits.
  const Case cases[] = {
      {0, u"0"},
      {9999, u"9999"},
      {10000, u"10KB"},
      {999999, u"999KB"},
      {1000000, u"1,000KB"},
      {1234567, u"1,234KB"},
      {99999999, u"99,999KB"},
      {100000000, u"100MB"},
      // Beyond 4 GB the whole size still counts.
      {5000000000ull, u"5000MB"},
      {4294967296ull, u"4294MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSizeText(c.bytes), Text(c.text)) << c.bytes;
}

TEST(FileDateText, UsesLocalTime) {
  // TZ is saved and restored so later tests keep their zone; "CET-1" puts local time one hour
  // ahead of UTC.
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  EXPECT_EQ(FileDateText(std::time_t{0}), Text(u"1970-01-01 00:00:00"));
  EXPECT_EQ(FileDateText(std::time_t{1700000000}), Text(u"2023-11-14 22:13:20"));
  ::setenv("TZ", "CET-1", 1);
  ::tzset();
  EXPECT_EQ(FileDateText(std::time_t{1700000000}), Text(u"2023-11-14 23:13:20"));
  if (old) ::setenv("TZ", saved.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace zl
