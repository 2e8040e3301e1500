// The fields of the configuration object by name, in declaration order, with
// their value forms: one table that shows a field as text and sets it from
// text (zelmorctl's dump and set, test diagnostics).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/configuration.h"

namespace zl {

enum class FieldForm {
  Integer,    // decimal; flags too
  Colour,     // 0x%08X; also set as "r,g,b"
  Hex,        // 0x%04x (language)
  Character,  // one character
  Text,       // at most 259 characters
  ShortText,  // at most 79 characters
};

// One slot of trayCommand or trayIcon.
struct TraySlotRef {
  std::array<Text, kTraySlots> Configuration::*field;  // not "slots", which Qt code defines as a word of its own
  int index;
};

using FieldRef = std::variant<std::int32_t Configuration::*, std::uint32_t Configuration::*,
                              char16_t Configuration::*, Text Configuration::*, TraySlotRef>;

struct ConfigField {
  std::string name;  // the member's name; tray slots as "trayCommand[1]".."trayIcon[8]"
  FieldForm form;
  FieldRef ref;
};

// Every field in declaration order, the tray slots expanded in place.
const std::vector<ConfigField>& ConfigFields();
const ConfigField* FindConfigField(std::string_view name);

// The value as UTF-8 text in the field's form.
std::string FieldValueText(const Configuration& config, const ConfigField& field);

// Sets the field from UTF-8 text in the field's form. Returns a message when
// the text is malformed or too long; the field is then unchanged.
std::optional<std::string> SetFieldFromText(Configuration& config, const ConfigField& field,
                                            std::string_view value);

// "name=value" lines of the fields that differ between a and b (both values
// shown), for diagnostics; empty when they are equal.
std::string DescribeDifferences(const Configuration& a, const Configuration& b);

}  // namespace zl
