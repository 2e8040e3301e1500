// The colour picker's numbers: reading the colour text it is opened with,
// and the text and colour value of three slider positions.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace zl {

struct PickerColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const PickerColour&) const = default;
};

// Reads up to the first 80 characters: pieces between runs of ",", ";" and
// " " are red, green and blue, each a decimal number as far as its digits
// go; missing or unreadable pieces give 0. Values are not limited here.
PickerColour ReadPickerInput(TextView text);

// Each component limited to 0..255, as the sliders hold them.
PickerColour ClampedToSliders(PickerColour colour);

// "red,green,blue" in decimal.
Text PickerColourText(const PickerColour& colour);

// The platform colour value red + 256 × green + 65536 × blue.
std::uint32_t PickerColourValue(const PickerColour& colour);

}  // namespace zl
