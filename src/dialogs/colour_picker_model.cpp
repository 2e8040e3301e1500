/*
 * Converts between the picker's colour text, three component values and a packed colour value.
 * ReadPickerInput parses the opening text; ClampedToSliders limits it; PickerColourText and
 * PickerColourValue produce the results.
 */
#include "dialogs/colour_picker_model.h"

#include <algorithm>
#include <string>

#include "platform/text_ops.h"

namespace zl {

namespace {

constexpr std::size_t kInputLength = 80;

bool IsSeparator(char16_t c) { return c == u',' || c == u';' || c == u' '; }

}  // namespace

PickerColour ReadPickerInput(TextView text) {
  text = text.substr(0, std::min(text.size(), kInputLength));
  int values[3] = {0, 0, 0};
  std::size_t piece = 0;
  std::size_t i = 0;
  while (piece < 3) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    // Fewer than three pieces leave the rest at 0: "12;;40" gives 12, 40, 0.
    if (i >= text.size()) break;
    std::size_t end = i;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    values[piece++] = NumberFromText(text.substr(i, end - i));
    i = end;
  }
  return {values[0], values[1], values[2]};
}

PickerColour ClampedToSliders(PickerColour colour) {
  return {std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255), std::clamp(colour.blue, 0, 255)};
}

Text PickerColourText(const PickerColour& colour) {
  return FromUtf8(std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
                  std::to_string(colour.blue));
}

std::uint32_t PickerColourValue(const PickerColour& colour) {
  const PickerColour c = ClampedToSliders(colour);
  // Clamped first, so a red of 300 packs as 255 rather than spilling into green; 1,2,3 gives 1 +
  // 512 + 196608 = 197121.
  return static_cast<std::uint32_t>(c.red) + 256u * static_cast<std::uint32_t>(c.green) +
         65536u * static_cast<std::uint32_t>(c.blue);
}

}  // namespace zl
