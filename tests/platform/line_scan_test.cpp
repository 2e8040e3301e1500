/*
 * Tests the line scanner. ScanLine and its byte-by-byte counterpart ScanLinePlain lower a line
 * through a LowerTable into a caller's buffer, record where each # falls, and report the first and
 * last open parenthesis and whether a carriage return occurs. ScanWith gives both the same line
 * with distracting bytes just past its end. The tests require the two to agree at every size and
 * alignment, and FirstParenthesis is checked separately.
 */
#include "platform/line_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zl {
namespace {

// ASCII letters lowered, and every byte above 0x7f moved, so that a byte
// lowered without the table shows.
LowerTable TestTable() {
  LowerTable table{};
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    // For example, A becomes a and 0xC4 becomes 0xC5, since the lowest bit of each byte from 0x80
    // is flipped.
    table[b] = b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : b >= 0x80 ? static_cast<char>(b ^ 0x01) : byte;
  }
  return table;
}

struct Scanned {
  LineMarks marks;
  std::string lowered;
  std::vector<std::uint32_t> hashes;
};

template <typename Scan>
Scanned ScanWith(Scan scan, const std::string& line) {
  // Built once and shared by every call.
  static const LowerTable table = TestTable();
  // Bytes after the line that must not count.
  const std::string bytes = line + "#(\r#(\rAB";
  // Sixteen bytes beyond the line are given as spare room and are not compared.
  std::string lowered(line.size() + 16, '?');
  // At least one slot per byte, so a line made only of # fits.
  std::vector<std::uint32_t> hashes(line.size() + 1);
  Scanned out;
  // The view ends at line.size(), so the trailing #(\r bytes must not show up in the marks or
  // offsets.
  out.marks = scan(std::string_view(bytes.data(), line.size()), table, lowered.data(), hashes.data());
  out.lowered = lowered.substr(0, line.size());
  // Only the first hashCount entries are meaningful.
  out.hashes.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(out.marks.hashCount));
  return out;
}

TEST(LineScan, FindsMarksAndLowersTheLine) {
  const Scanned s = ScanWith(ScanLine, "#Cmd  #NAME(a(b)) #PATH(\xC4\xE5)\r#X");
  EXPECT_EQ(s.lowered, "#cmd  #name(a(b)) #path(\xC5\xE4)\r#x");
  // The # bytes sit at 0, 6, 18 and 28. The ( after #NAME at 11 is the first, the ( after #PATH at
  // 23 is the last, and the nested one at 13 is neither.
  EXPECT_EQ(s.hashes, (std::vector<std::uint32_t>{0, 6, 18, 28}));
  EXPECT_EQ(s.marks.firstOpen, 11u);
  EXPECT_EQ(s.marks.lastOpen, 23u);
  EXPECT_TRUE(s.marks.carriageReturn);

  const Scanned none = ScanWith(ScanLine, "#TOP");
  EXPECT_EQ(none.lowered, "#top");
  // With no ( in the line both marks are npos.
  EXPECT_EQ(none.marks.firstOpen, std::string_view::npos);
  EXPECT_EQ(none.marks.lastOpen, std::string_view::npos);
  EXPECT_FALSE(none.marks.carriageReturn);
}

TEST(LineScan, EveryLengthAndPlaceGivesWhatByteByByteGives) {
  // Marks and high bytes at every place of lines up to 70 bytes: short
  // lines, whole blocks of sixteen, and a last block that overlaps.
  const std::string pattern = "#Za(\r\x80\xDE)@[`{ #PATH(x)\xFF" "AbC#d(e";
  for (std::size_t size = 0; size <= 70; ++size) {
    for (std::size_t shift = 0; shift < pattern.size(); shift += 5) {
      std::string line;
      // Starting the pattern at offsets 0, 5, 10 and so on moves every mark and high byte through
      // varied places within a block.
      for (std::size_t i = 0; i < size; ++i) line += pattern[(i + shift) % pattern.size()];
      const Scanned fast = ScanWith(ScanLine, line);
      const Scanned plain = ScanWith(ScanLinePlain, line);
      SCOPED_TRACE(testing::Message() << "size " << size << ", shift " << shift);
      EXPECT_EQ(fast.lowered, plain.lowered);
      EXPECT_EQ(fast.hashes, plain.hashes);
      EXPECT_EQ(fast.marks.firstOpen, plain.marks.firstOpen);
      EXPECT_EQ(fast.marks.lastOpen, plain.marks.lastOpen);
      EXPECT_EQ(fast.marks.carriageReturn, plain.marks.carriageReturn);
    }
  }
}

TEST(LineScan, FirstParenthesisStopsAtTheGivenSize) {
  struct Case {
    std::string bytes;
    std::size_t size;
    std::size_t first;
  };
  const Case cases[] = {
      {"abc)def", 7, 3},
      {"abc(def", 7, 3},
      {"abcdef)", 6, 6},
      {"0123456789abcdefghij)", 21, 20},
      {"0123456789abcdefghij)", 20, 20},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    // Sixteen ) bytes after the given size would be found by a scan that read past it. The cases
    // show that nothing past size counts and that size itself comes back when no ( or ) lies
    // before it.
    const std::string padded = c.bytes + std::string(16, ')');
    EXPECT_EQ(FirstParenthesis(padded.data(), c.size), c.first) << c.bytes << " " << c.size;
  }
}

}  // namespace
}  // namespace zl
