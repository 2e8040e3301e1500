// One pass over a line of a menu or configuration file that tells its
// reader what it looks for: the line lowered, where each "#" stands, where
// the first and the last "(" stand, and whether a carriage return is left
// in it.
//
// Where the processor has SSE2 the pass takes sixteen bytes at a time;
// ScanLinePlain goes byte by byte and gives the same results.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zl {

struct LineMarks {
  std::size_t hashCount = 0;  // "#"s, their places in order in `hashes`
  std::size_t firstOpen = std::string_view::npos;
  std::size_t lastOpen = std::string_view::npos;
  bool carriageReturn = false;
};

// Each byte's lower-case byte; ASCII bytes lower as ASCII letters do.
using LowerTable = std::array<char, 256>;

// `lowered` has room for line.size() + 16 bytes (those past the line are
// left undefined), `hashes` for line.size() places.
LineMarks ScanLinePlain(std::string_view line, const LowerTable& lower, char* lowered, std::uint32_t* hashes);

// Where the first "(" or ")" stands among the `size` bytes from `bytes`,
// which are followed by 16 more that may be read; `size` when neither does.
inline std::size_t FirstParenthesis(const char* bytes, std::size_t size) {
#if defined(__SSE2__)
  for (std::size_t i = 0; i < size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('(')), _mm_cmpeq_epi8(block, _mm_set1_epi8(')')))));
    if (found != 0) return std::min(size, i + static_cast<std::size_t>(std::countr_zero(found)));
  }
  return size;
#else
  const std::string_view text(bytes, size);
  return std::min(size, text.find_first_of("()"));
#endif
}

#if defined(__SSE2__)

namespace line_scan {

// Where each "#" stands and the first and last "(", of lines scanned
// sixteen bytes at a time (kept apart from the lowered bytes, which may
// alias anything).
struct Counts {
  std::uint32_t* hashes;
  std::size_t hashCount = 0;
  std::size_t firstOpen = std::string_view::npos;
  std::size_t lastOpen = std::string_view::npos;
  std::uint32_t carriageReturns = 0;
};

// Scans the 16 bytes `block`, which stand from `at` in the line; only the
// bytes `valid` marks are counted, all sixteen are lowered.
inline void ScanBlock(__m128i block, std::size_t at, std::uint32_t valid, const LowerTable& lower, char* lowered,
                      Counts& counts) {
  const auto mask = [block, valid](char byte) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(byte)))) & valid;
  };
  std::size_t hashCount = counts.hashCount;
  for (std::uint32_t hash = mask('#'); hash != 0; hash &= hash - 1) {
    counts.hashes[hashCount++] = static_cast<std::uint32_t>(at + static_cast<std::size_t>(std::countr_zero(hash)));
  }
  counts.hashCount = hashCount;
  if (const std::uint32_t open = mask('('); open != 0) {
    if (counts.firstOpen == std::string_view::npos) counts.firstOpen = at + static_cast<std::size_t>(std::countr_zero(open));
    counts.lastOpen = at + 31 - static_cast<std::size_t>(std::countl_zero(open));
  }
  counts.carriageReturns |= mask('\r');
  // "A" to "Z" move to 0x80 to 0x99, the smallest signed bytes; others,
  // the bytes above 0x7f among them, stay above.
  const __m128i shifted = _mm_add_epi8(block, _mm_set1_epi8(static_cast<char>(0x80 - 'A')));
  const __m128i upper = _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(0x80 + 26)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lowered + at),
                   _mm_or_si128(block, _mm_and_si128(upper, _mm_set1_epi8(0x20))));
  // Bytes above 0x7f lower as the code page says, all sixteen stored.
  if (const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(block)); high != 0) {
    alignas(16) unsigned char bytes[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), block);
    for (std::uint32_t rest = high; rest != 0; rest &= rest - 1) {
      const int i = std::countr_zero(rest);
      lowered[at + static_cast<std::size_t>(i)] = lower[bytes[i]];
    }
  }
}

// The bytes of a line shorter than sixteen, read without passing its end,
// zeros after them.
inline __m128i ShortLine(const char* bytes, std::size_t size) {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  if (size >= 8) {
    std::memcpy(&low, bytes, 8);
    std::memcpy(&high, bytes + size - 8, 8);
    high = size == 8 ? 0 : high >> (8 * (16 - size));
  } else if (size >= 4) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, bytes, 4);
    std::memcpy(&last, bytes + size - 4, 4);
    low = first | std::uint64_t{last} << (8 * (size - 4));
  } else {
    for (std::size_t i = 0; i < size; ++i) low |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

}  // namespace line_scan

[[gnu::always_inline]] inline LineMarks ScanLine(std::string_view line, const LowerTable& lower, char* lowered,
                                                   std::uint32_t* hashes) {
  line_scan::Counts counts{hashes};
  const char* bytes = line.data();
  const std::size_t size = line.size();
  if (size < 16) {
    line_scan::ScanBlock(line_scan::ShortLine(bytes, size), 0, (1u << size) - 1, lower, lowered, counts);
  } else {
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
      line_scan::ScanBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)), at, 0xFFFF, lower, lowered,
                           counts);
    }
    if (at < size) {
      // The last sixteen bytes, those before `at` counted already.
      const std::size_t start = size - 16;
      line_scan::ScanBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + start)), start,
                           0xFFFFu << (at - start) & 0xFFFF, lower, lowered, counts);
    }
  }
  return {counts.hashCount, counts.firstOpen, counts.lastOpen, counts.carriageReturns != 0};
}

#else

[[gnu::always_inline]] inline LineMarks ScanLine(std::string_view line, const LowerTable& lower, char* lowered,
                                                   std::uint32_t* hashes) {
  return ScanLinePlain(line, lower, lowered, hashes);
}

#endif

}  // namespace zl
