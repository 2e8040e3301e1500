#include "platform/files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace zl {
namespace {

TEST(SplitLines, AcceptsLfAndCrLfAndAFinalLineWithoutEnd) {
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\n\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(SplitLines("").empty());
  EXPECT_EQ(SplitLines("x\r\r\n"), (std::vector<std::string>{"x\r"}));
}

TEST(WriteTextFile, WritesCodePageWithCrLf) {
  test::TempDevice device;
  auto host = *device.Dev().HostPath(u"\\out.txt");
  ASSERT_TRUE(WriteTextFile(host, u"\u00FCber\n\u20AC\n"));
  EXPECT_EQ(*ReadFileBytes(host), "\xFC" "ber\r\n\x80\r\n");
}

TEST(WriteFileAtomic, ReplacesWholeAndLeavesNoTemporaryFile) {
  test::TempDevice device;
  auto host = device.Write(u"\\a.txt", "old content that is longer");
  ASSERT_TRUE(WriteFileAtomic(host, "new"));
  EXPECT_EQ(*ReadFileBytes(host), "new");
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(host.parent_path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(WriteFileAtomic, LeavesAReadOnlyTargetAlone) {
  test::TempDevice device;
  auto host = device.Write(u"\\ro.txt", "keep");
  ::chmod(host.c_str(), 0444);
  EXPECT_FALSE(WriteFileAtomic(host, "lost"));
  EXPECT_EQ(*ReadFileBytes(host), "keep");
}

TEST(WriteFileAtomic, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
  test::TempDevice device;
  EXPECT_FALSE(WriteFileAtomic(device.Root() / "no" / "such.txt", "x"));
}

}  // namespace
}  // namespace zl
