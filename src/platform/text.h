// Texts of the device: UTF-16 in memory, Windows-1252 in files, UTF-8 on the
// host (file names, terminal output).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zl {

using Text = std::u16string;
using TextView = std::u16string_view;

// Windows-1252 bytes to UTF-16. The five bytes the code page leaves unused
// map to the control characters of the same number.
Text FromAnsi(std::string_view bytes);
// The same into `out`, whose storage is reused.
void AssignFromAnsi(Text& out, std::string_view bytes);
// UTF-16 to Windows-1252; a character the code page cannot hold becomes '?'.
std::string ToAnsi(TextView text);

Text FromUtf8(std::string_view utf8);
std::string ToUtf8(TextView text);

// Lower-case form of one character (Latin letters of the code page and
// Latin Extended-A); every other character maps to itself.
char16_t LowerChar(char16_t c);
// The same text with every character in its lower-case form.
Text LowerText(TextView text);
// Every character of `text` in its lower-case form, in place.
void LowerInPlace(Text& text);

// Copies text into a field of `capacity` units including the terminator:
// at most capacity - 1 characters are kept.
Text Truncated(TextView text, std::size_t capacity);

}  // namespace zl
