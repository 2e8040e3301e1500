/*
 * Tests the host file helpers. SplitLines, WriteTextFile converting text to the code page with CR
 * LF endings, and ReadFileLines handing a file over as runs of whole lines under a size limit are
 * each checked. WriteFileAtomic and its part-wise form are checked to replace a target only on
 * full success. Each test works in a TempDevice root and checks results by reading the bytes back
 * with ReadFileBytes.
 */
#include "platform/files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace zl {
namespace {

TEST(SplitLines, AcceptsLfAndCrLfAndAFinalLineWithoutEnd) {
  // CR LF and bare LF both end a line, and text after the last line feed is a line of its own.
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  // A final line feed adds no empty line after it, so a\n\n gives a and one empty line.
  EXPECT_EQ(SplitLines("a\n\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(SplitLines("").empty());
  // Only the CR directly before LF is stripped, so the earlier CR stays in the line.
  EXPECT_EQ(SplitLines("x\r\r\n"), (std::vector<std::string>{"x\r"}));
}

TEST(WriteTextFile, WritesCodePageWithCrLf) {
  test::TempDevice device;
  auto host = *device.Dev().HostPath(u"\\out.txt");
  ASSERT_TRUE(WriteTextFile(host, u"\u00FCber\n\u20AC\n"));
  // ü comes out as byte 0xFC and € as 0x80, and each \n becomes \r\n.
  EXPECT_EQ(*ReadFileBytes(host), "\xFC" "ber\r\n\x80\r\n");
  // Longer than a slice, with a character the code page lacks at its edge.
  Text text(64u << 10, u'a');
  // The last of the 65536 units is a high surrogate whose low half comes in the appended text, so
  // the pair straddles the 64 Ki mark and comes out as a single ?.
  text[(64u << 10) - 1] = 0xD83D;
  text += u"\xDE00\n";
  ASSERT_TRUE(WriteTextFile(host, text));
  EXPECT_TRUE(*ReadFileBytes(host) == std::string((64u << 10) - 1, 'a') + "?\r\n");
}

// What ReadFileLines passes: runs of whole lines, then the rest.
std::vector<std::string> Runs(const std::filesystem::path& file, bool* ok = nullptr, std::size_t limit = 256u << 20) {
  std::vector<std::string> runs;
  // The limit defaults to 256 MiB, far above any case here, so only the limit test meets a
  // refusal.
  const bool read = ReadFileLines(file, [&runs](std::string_view run) { runs.emplace_back(run); }, limit);
  if (ok) *ok = read;
  return runs;
}

TEST(ReadFileLines, PassesWholeLinesInOrderThenTheRest) {
  const std::string longLine(600u << 10, 'x');  // longer than a part
  std::string many;
  // About 0.9 MB of short lines, so run boundaries must fall at line ends all through the file.
  for (int i = 0; i < 40000; ++i) many += "#cmd #NAME(" + std::to_string(i) + ")\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"one line without its end", "#TOP"},
      {"ends with a line feed", "a\nb\n"},
      {"rest after the last line feed", "a\r\nb"},
      {"a line longer than a part", "a\n" + longLine + "\nz"},
      {"many parts", many + "last"},
  };
  test::TempDevice device;
  for (const Case& c : cases) {
    const auto host = device.Write(u"\\lines.txt", c.bytes);
    bool ok = false;
    const std::vector<std::string> runs = Runs(host, &ok);
    EXPECT_TRUE(ok) << c.name;
    std::string joined;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // No run is empty, so the empty file must yield no runs at all.
      EXPECT_FALSE(runs[i].empty()) << c.name;
      // Every run but a last one without a line feed ends with one.
      if (i + 1 < runs.size()) {
        EXPECT_EQ(runs[i].back(), '\n') << c.name << " run " << i;
      }
      joined += runs[i];
    }
    // Joined, the runs give back the file byte for byte, so nothing is dropped or reordered.
    EXPECT_TRUE(joined == c.bytes) << c.name;
  }
}

TEST(ReadFileLines, RefusesWhatReadFileBytesRefuses) {
  test::TempDevice device;
  bool ok = true;
  // A missing file and a folder both fail with no runs passed.
  EXPECT_TRUE(Runs(device.Root() / "missing.txt", &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Runs(device.Root(), &ok).empty());  // a folder
  EXPECT_FALSE(ok);
  const auto host = device.Write(u"\\big.txt", std::string(100, 'x') + "\n");
  // The file is 101 bytes. A limit of 100 refuses it and 101 accepts it as one run, so a file of
  // exactly the limit passes.
  EXPECT_TRUE(Runs(host, &ok, 100).empty());
  EXPECT_FALSE(ok);
  EXPECT_EQ(Runs(host, &ok, 101).size(), 1u);
  EXPECT_TRUE(ok);
}

TEST(WriteFileAtomic, ReplacesWholeAndLeavesNoTemporaryFile) {
  test::TempDevice device;
  auto host = device.Write(u"\\a.txt", "old content that is longer");
  ASSERT_TRUE(WriteFileAtomic(host, "new"));
  EXPECT_EQ(*ReadFileBytes(host), "new");
  int files = 0;
  // Counting regular files in the folder catches any temporary file left beside the target.
  for (auto& e : std::filesystem::directory_iterator(host.parent_path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(WriteFileAtomic, WritesInPartsOrNotAtAll) {
  test::TempDevice device;
  auto host = device.Write(u"\\a.txt", "old");
  const std::string big(700u << 10, 'b');
  // The maker builds 700 KiB in 1000-byte pieces through FilePartBuffer, stops at the first failed
  // Flush, and returns what Finish returns.
  ASSERT_TRUE(WriteFileAtomicInParts(host, [&big](const FilePartWriter& write) {
    FilePartBuffer parts(write);
    for (std::size_t at = 0; at < big.size(); at += 1000) {
      parts.Buffer() += big.substr(at, 1000);
      if (!parts.Flush()) return false;
    }
    return parts.Finish();
  }));
  EXPECT_TRUE(*ReadFileBytes(host) == big);
  // A maker that gives up after a part: the target stays, nothing is left.
  EXPECT_FALSE(WriteFileAtomicInParts(host, [](const FilePartWriter& write) { return write("half") && false; }));
  EXPECT_TRUE(*ReadFileBytes(host) == big);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(host.parent_path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(WriteFileAtomic, LeavesAReadOnlyTargetAlone) {
  test::TempDevice device;
  auto host = device.Write(u"\\ro.txt", "keep");
  ::chmod(host.c_str(), 0444);
  // With the target read-only the call fails and the old bytes remain.
  EXPECT_FALSE(WriteFileAtomic(host, "lost"));
  EXPECT_EQ(*ReadFileBytes(host), "keep");
}

TEST(WriteFileAtomic, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
  test::TempDevice device;
  // The folder no does not exist, so the write fails.
  EXPECT_FALSE(WriteFileAtomic(device.Root() / "no" / "such.txt", "x"));
}

}  // namespace
}  // namespace zl
