// Colour values and their text form "red,green,blue".
#pragma once

#include "config/configuration.h"

namespace zl {

// Reads "red,green,blue" from the first 79 characters of `text`. Tokens are
// separated by runs of ',', ';' and ' '; each is a decimal number reduced to
// its lowest 8 bits; a missing token counts as 0, tokens after the third are
// ignored. A text without numbers gives black.
Colour ColourFromText(TextView text);
// The same on 8-bit text, for readers that work on a file's bytes.
Colour ColourFromText(std::string_view text);

// "%d,%d,%d" of the lowest three bytes (red, green, blue); the top byte is
// dropped.
Text ColourToText(Colour colour);

// The device's system colour `index` from the registry value named by the
// index in decimal under HKEY_LOCAL_MACHINE "SOFTWARE\Microsoft\Color": only
// a REG_BINARY of exactly 4 bytes counts (bytes 0..2 are red, green, blue).
// Otherwise the fallback: 0x9C2400 for index 8, 0 for every other index.
Colour SystemColour(int index);

}  // namespace zl
