// Small text operations shared by the configuration reader, the menu files
// and the file commands. "Without regard to case" means both sides are
// lowered character by character with LowerChar (src/platform/text.h)
// before they are compared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text.h"

namespace zl {

// LowerText, the lower-case form of a whole text, comes with platform/text.h.

// Position of the first occurrence of `word` in `text` without regard to
// case; std::nullopt when it does not occur (also when `word` is longer than
// `text`). An empty word is found at position 0.
std::optional<std::size_t> FindNoCase(TextView text, TextView word);

// 0 when a and b are equal without regard to case; otherwise negative or
// positive as the lowered a sorts before or after the lowered b.
int CompareNoCase(TextView a, TextView b);

// Whether `text` begins or ends with `word`, without regard to case.
bool StartsWithNoCase(TextView text, TextView word);
bool EndsWithNoCase(TextView text, TextView word);

// Replaces the first occurrence of `word` (without regard to case) by
// `replacement`. Fails and leaves `text` unchanged when `word` does not occur
// or when the new text plus its terminator would exceed `capacity` units.
// Callers that want every occurrence replaced repeat it until it fails
// (with an empty word, or a replacement that holds the word, that repeats
// until the capacity is reached).
bool ReplaceNoCase(Text& text, std::size_t capacity, TextView word, TextView replacement);

// The value bracketed by `open` and `close` after `word`: the first
// occurrence of word + open in `line` (without regard to case, wherever it
// stands) starts it; the value ends before the closing character that brings
// the depth back to 0 (nested open/close pairs count when the two characters
// differ). At most 1023 characters after the opening one are looked at.
//
// std::nullopt when word + open does not occur. A value whose closing
// character is missing runs to the end of the text looked at.
std::optional<Text> ExtractValue(TextView word, TextView line, char16_t open, char16_t close);

// A decimal number as the configuration files write them: leading white
// space skipped, an optional sign, digits up to the first non-digit; no
// digits give 0. Values beyond the 32-bit range are clamped to it.
std::int32_t NumberFromText(TextView text);
// The same on 8-bit text, for readers that work on a file's bytes.
std::int32_t NumberFromText(std::string_view text);

// A hexadecimal number after leading white space, an optional sign and an
// optional "0x"; std::nullopt when there is no hexadecimal digit. Values
// beyond 32 bits are clamped to 0xFFFFFFFF; a minus then gives the negative
// value in 32 bits ("-1" is 0xFFFFFFFF).
std::optional<std::uint32_t> HexFromText(TextView text);
std::optional<std::uint32_t> HexFromText(std::string_view text);

// What a device path names on the current device: 0 nothing, 1 a file,
// 2 a folder, 3 the root of a storage card.
int FileKind(TextView devicePath);

// The folder of the editor's own executable on the current device, without
// a trailing backslash.
Text ProgramFolder();

}  // namespace zl
