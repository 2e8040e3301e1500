/*
 * Provides search, comparison and replacement without regard to case over UTF-16 texts, a
 * bracketed-value extractor, and decimal and hexadecimal readers that accept what configuration
 * files hold. Every comparison without regard to case lowers character by character with
 * LowerChar, and the prefix and suffix tests reduce to CompareNoCase on a slice. The number
 * readers are templates over the character type, so the UTF-16 and 8-bit overloads share one
 * parser. FileKind and ProgramFolder forward to CurrentDevice().
 */
#include "platform/text_ops.h"

#include <algorithm>
#include <limits>

#include "platform/device.h"

namespace zl {
namespace {

template <typename Char>
bool IsSpace(Char c) {
  // Space plus tab through carriage return: tab, line feed, vertical tab, form feed and CR.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

template <typename Char>
int HexDigit(Char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Largest span ExtractValue looks at after the opening character.
constexpr std::size_t kValueWindow = 1023;

}  // namespace

std::optional<std::size_t> FindNoCase(TextView text, TextView word) {
  if (word.size() > text.size()) return std::nullopt;
  auto same = [](char16_t a, char16_t b) { return LowerChar(a) == LowerChar(b); };
  auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), same);
  // std::search returns text.begin() for an empty word, so this test only spares the empty word
  // when text is also empty; begin then equals end and position 0 is still returned.
  if (it == text.end() && !word.empty()) return std::nullopt;
  return static_cast<std::size_t>(it - text.begin());
}

int CompareNoCase(TextView a, TextView b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t la = LowerChar(a[i]);
    const char16_t lb = LowerChar(b[i]);
    // The comparison is on lowered values, so 'A' and 'a' tie and the next character decides.
    if (la != lb) return la < lb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // A tie over the common part is broken by length, so a prefix sorts first: "ab" before "ABC".
  return a.size() < b.size() ? -1 : 1;
}

bool StartsWithNoCase(TextView text, TextView word) {
  return text.size() >= word.size() && CompareNoCase(text.substr(0, word.size()), word) == 0;
}

bool EndsWithNoCase(TextView text, TextView word) {
  return text.size() >= word.size() && CompareNoCase(text.substr(text.size() - word.size()), word) == 0;
}

bool ReplaceNoCase(Text& text, std::size_t capacity, TextView word, TextView replacement) {
  auto at = FindNoCase(text, word);
  if (!at) return false;
  // The new length is the text minus the word plus the replacement, and one more unit for the
  // terminator; a text of 10 with a word of 3 and a replacement of 5 needs capacity 13.
  if (text.size() - word.size() + replacement.size() + 1 > capacity) return false;
  text.replace(*at, word.size(), replacement);
  return true;
}

std::optional<Text> ExtractValue(TextView word, TextView line, char16_t open, char16_t close) {
  Text key(word);
  key.push_back(open);
  auto at = FindNoCase(line, key);
  if (!at) return std::nullopt;
  TextView rest = line.substr(*at + key.size());
  rest = rest.substr(0, std::min(rest.size(), kValueWindow));
  // The depth starts at 1 because the opening character is already consumed. For example word
  // "size" with '(' and ')' on "Size(a(b)c) x" gives "a(b)c".
  int depth = 1;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == close) {
      // When open equals close, the first close ends the value, since nesting is only counted when
      // the two differ.
      if (--depth == 0) return Text(rest.substr(0, i));
    } else if (rest[i] == open && open != close) {
      ++depth;
    }
  }
  return Text(rest);
}

namespace {

template <typename Char>
std::int32_t NumberFrom(std::basic_string_view<Char> text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Accumulating in 64 bits and clamping each step to 2^31 keeps long digit strings from
    // overflowing, and still allows exactly -2147483648 with a minus.
    value = std::min(value * 10 + (text[i] - '0'), kLimit);
  }
  if (negative) return static_cast<std::int32_t>(-value);
  // A positive value is cut one lower, to 2147483647.
  return static_cast<std::int32_t>(std::min(value, kLimit - 1));
}

template <typename Char>
std::optional<std::uint32_t> HexFrom(std::basic_string_view<Char> text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // "0x" is skipped only when a hex digit follows it, so "0x" alone reads as 0 from its leading
  // '0'.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      HexDigit(text[i + 2]) >= 0) {
    i += 2;
  }
  if (i >= text.size() || HexDigit(text[i]) < 0) return std::nullopt;
  std::uint64_t value = 0;
  for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
    // Clamping at every step keeps even a long run of digits within 64 bits.
    value = std::min<std::uint64_t>(value * 16 + HexDigit(text[i]), 0xFFFFFFFFu);
  }
  // A minus gives the negative value in 32 bits, as for decimal numbers.
  if (negative) return static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(value));
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::int32_t NumberFromText(TextView text) { return NumberFrom(text); }
std::int32_t NumberFromText(std::string_view text) { return NumberFrom(text); }
std::optional<std::uint32_t> HexFromText(TextView text) { return HexFrom(text); }
std::optional<std::uint32_t> HexFromText(std::string_view text) { return HexFrom(text); }

int FileKind(TextView devicePath) { return CurrentDevice().FileKind(devicePath); }

Text ProgramFolder() { return CurrentDevice().ProgramFolder(); }

}  // namespace zl
