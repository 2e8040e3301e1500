/*
 * Converts the device's texts between UTF-16, Windows-1252 bytes and UTF-8, and lowers them for
 * comparisons without regard to case. Both code page conversions share one 32-entry table for the
 * bytes 0x80 to 0x9F: decoding indexes it by byte and encoding searches it by character, so each
 * character the table holds maps back to its own byte. The UTF-8 routines size their output for
 * the worst case up front, write through a raw pointer and cut the string to the written length at
 * the end. LowerInPlace and LowerText send every non-ASCII unit through LowerChar, so it alone
 * decides the case mapping.
 */
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace zl {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals
// Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Characters below 0x80 and from 0xA0 to 0xFF are their own byte. Anything else is searched for in
// the table, and its position gives the byte (position 0 gives 0x80). A character found nowhere
// becomes '?'.
char EncodeAnsi(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  const auto* it = std::find(kHighControls.begin(), kHighControls.end(), c);
  if (it != kHighControls.end()) return static_cast<char>(0x80 + (it - kHighControls.begin()));
  return '?';
}

}  // namespace

Text FromAnsi(std::string_view bytes) {
  Text out;
  AssignFromAnsi(out, bytes);
  return out;
}

// Resizing first and transforming in place keeps the existing storage of `out`, so a reused buffer
// that is already large enough is not allocated again.
void AssignFromAnsi(Text& out, std::string_view bytes) {
  out.resize(bytes.size());
  std::transform(bytes.begin(), bytes.end(), out.begin(), [](char ch) {
    const auto b = static_cast<unsigned char>(ch);
    // Each byte gives exactly one unit, so the result is as long as the input: 0x80 to 0x9F come
    // from the table, and every other byte is widened unchanged.
    return b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : static_cast<char16_t>(b);
  });
}

std::string ToAnsi(TextView text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // A surrogate pair is one character the code page cannot hold.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Both halves of the pair are consumed, so the pair gives one '?' and not two; a lone
      // surrogate goes on to EncodeAnsi and also becomes '?'.
      ++i;
      out.push_back('?');
      continue;
    }
    out.push_back(EncodeAnsi(c));
  }
  return out;
}

Text FromUtf8(std::string_view s) {
  // Plain ASCII, as most names are, is widened in one pass.
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return Text(s.begin(), s.end());
  }
  // Written in place into room for the longest result (one unit a byte),
  // then cut to length.
  Text out(s.size(), u'\0');
  char16_t* o = out.data();
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      *o++ = b;
      ++i;
      continue;
    }
    // Until the sequence is proven well formed, the result is U+FFFD for one byte; a stray
    // continuation byte or a byte of 0xF8 and above keeps len at 1 and gives one U+FFFD.
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if ((b & 0xE0) == 0xC0) {
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
    }
    if (len > 1) {
      bool ok = i + len <= s.size();
      // The lead byte keeps its low bits below the length marker: 0x1F for two bytes, 0x0F for
      // three, 0x07 for four.
      char32_t v = b & (0x7F >> len);
      for (std::size_t k = 1; ok && k < len; ++k) {
        unsigned char cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xC0) != 0x80) ok = false;
        v = (v << 6) | (cb & 0x3F);
      }
      static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      // kMin rejects overlong forms; for example C0 80 decodes to 0, which is below 0x80. Values
      // past 0x10FFFF and surrogate code points are rejected too. On any failure only the lead
      // byte is replaced, and decoding resumes at the next byte, so each following continuation
      // byte becomes its own U+FFFD.
      if (ok && v >= kMin[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
        cp = v;
      } else {
        len = 1;
      }
    }
    // For example U+1F600: cp - 0x10000 = 0xF600, which gives 0xD83D and 0xDE00; two units still
    // fit in the room of one unit per byte.
    if (cp >= 0x10000) {
      // Four bytes make two units.
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *o++ = static_cast<char16_t>(cp);
    }
    i += len;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

std::string ToUtf8(TextView t) {
  // Room for the longest result (three bytes a unit), cut to length after.
  std::string out(3 * t.size(), '\0');
  char* o = out.data();
  for (std::size_t i = 0; i < t.size(); ++i) {
    char32_t cp = t[i];
    if (cp < 0x80) {
      *o++ = static_cast<char>(cp);
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
      // The two units become four bytes, which fits in their six bytes of room; for example D83D
      // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A surrogate without its partner is written as U+FFFD in three bytes, so no surrogate value
      // reaches the encoder below.
      cp = 0xFFFD;
    }
    if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

// Works by ranges. A to Z and 0xC0 to 0xDE (except 0xD7) add 32. In 0x100 to 0x17E the capital
// sits at one parity and its small letter follows at +1 (0x139 gives 0x13A), and 0x178 gives 0xFF.
// 0x391 to 0x3AB (except 0x3A2) and 0x410 to 0x42F add 32, and 0x400 to 0x40F add 80. Everything
// else is returned unchanged.
char16_t LowerChar(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c < 0xC0) return c;
  if (c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return static_cast<char16_t>(c + 1);
  if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return static_cast<char16_t>(c + 1);
  if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return static_cast<char16_t>(c + 1);
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return static_cast<char16_t>(c + 1);
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
  return c;
}

Text LowerText(TextView text) {
  Text out(text);
  LowerInPlace(out);
  return out;
}

void LowerInPlace(Text& text) {
  for (auto& c : text) {
    // ASCII without a call; the rest through LowerChar.
    if (c < 0x80) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    } else {
      c = LowerChar(c);
    }
  }
}

// The capacity counts the terminator, so capacity 1 keeps no character, and the zero guard keeps
// capacity - 1 from wrapping; capacity 4 keeps "abc" of "abcdef".
Text Truncated(TextView text, std::size_t capacity) {
  if (capacity == 0) return Text();
  return Text(text.substr(0, std::min(text.size(), capacity - 1)));
}

}  // namespace zl
