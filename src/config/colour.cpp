/*
 * Parses and prints colours packed with red in the lowest byte, green in the next and blue in the
 * third, and reads a device's system colour from the registry. Both ColourFromText overloads share
 * one template, so wide and 8-bit text parse alike.
 */
#include "config/colour.h"

#include <string>

#include "platform/device.h"
#include "platform/text_ops.h"

namespace zl {
namespace {

template <typename Char>
bool IsColourSeparator(Char c) {
  return c == ',' || c == ';' || c == ' ';
}

template <typename Char>
Colour ColourFrom(std::basic_string_view<Char> text) {
  text = text.substr(0, 79);
  Colour parts[3] = {0, 0, 0};
  std::size_t i = 0;
  for (int n = 0; n < 3; ++n) {
    while (i < text.size() && IsColourSeparator(text[i])) ++i;
    if (i >= text.size()) break;
    std::size_t end = i;
    while (end < text.size() && !IsColourSeparator(text[end])) ++end;
    // Each token keeps only its low 8 bits: "300,20" gives parts 44, 20 and 0, packed as 0x142C.
    parts[n] = static_cast<Colour>(NumberFromText(text.substr(i, end - i))) & 0xFF;
    i = end;
  }
  return parts[0] | parts[1] << 8 | parts[2] << 16;
}

}  // namespace

Colour ColourFromText(TextView text) { return ColourFrom(text); }
Colour ColourFromText(std::string_view text) { return ColourFrom(text); }

Text ColourToText(Colour colour) {
  const std::string s = std::to_string(colour & 0xFF) + "," + std::to_string(colour >> 8 & 0xFF) +
                        "," + std::to_string(colour >> 16 & 0xFF);
  return Text(s.begin(), s.end());
}

Colour SystemColour(int index) {
  const Colour fallback = index == 8 ? 0x9C2400 : 0;
  if (!HasCurrentDevice()) return fallback;
  const std::string name = std::to_string(index);
  auto value = CurrentDevice().Registry().Get(Hive::LocalMachine, u"SOFTWARE\\Microsoft\\Color",
                                              Text(name.begin(), name.end()));
  // A missing value, another type or another length all give the same fallback as having no
  // device.
  if (!value || value->type != RegType::Binary || value->bytes.size() != 4) return fallback;
  return value->bytes[0] | value->bytes[1] << 8 | value->bytes[2] << 16;
}

}  // namespace zl
