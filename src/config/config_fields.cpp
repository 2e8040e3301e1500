/*
 * Builds the field table once from kFieldDeclarations and reads or writes a Configuration field
 * through its FieldRef, which holds either a pointer to a member or a TraySlotRef into an array
 * member. Ref and TextRef resolve a ref for the value forms. FieldValueText and SetFieldFromText
 * pick the text form by FieldForm, and DescribeDifferences and FieldDefaultText compare or show
 * values in that same form.
 */
#include "config/config_fields.h"

#include <charconv>
#include <cstdio>
#include <type_traits>

namespace zl {
namespace {

using C = Configuration;

// A tray-slot declaration becomes kTraySlots rows whose names count from 1 while their indices
// count from 0; every other declaration gives exactly one row.
std::vector<ConfigField> Expand() {
  std::vector<ConfigField> out;
  for (const FieldDeclaration& f : kFieldDeclarations) {
    const auto* tray = std::get_if<TraySlotRef>(&f.ref);
    if (!tray) {
      out.push_back({f.name, f.form, f.ref, f.keyword, f.comment, f.value.kept});
      continue;
    }
    for (int i = 0; i < kTraySlots; ++i) {
      out.push_back({std::string(f.name) + "[" + std::to_string(i + 1) + "]", f.form,
                     TraySlotRef{tray->field, i}, f.keyword, f.comment, f.value.kept});
    }
  }
  return out;
}

// The ref must hold a pointer to a member of type T; std::get throws std::bad_variant_access
// otherwise, so a field's form and its ref type must agree.
template <typename T>
T& Ref(Configuration& c, const FieldRef& ref) {
  return c.*std::get<T Configuration::*>(ref);
}

template <typename T>
const T& Ref(const Configuration& c, const FieldRef& ref) {
  return c.*std::get<T Configuration::*>(ref);
}

// A tray slot is reached through its array member and index; any other ref must point to a Text
// member.
Text& TextRef(Configuration& c, const FieldRef& ref) {
  if (auto* slot = std::get_if<TraySlotRef>(&ref)) return (c.*slot->field)[slot->index];
  return Ref<Text>(c, ref);
}

const Text& TextRef(const Configuration& c, const FieldRef& ref) {
  if (auto* slot = std::get_if<TraySlotRef>(&ref)) return (c.*slot->field)[slot->index];
  return Ref<Text>(c, ref);
}

// The whole of `s` as a number of the given base, within T's range.
template <typename T>
std::optional<T> ParseWhole(std::string_view s, int base = 10) {
  // std::from_chars takes no leading '+', so one is dropped here first. An empty text, trailing
  // characters ("12a") or a value outside T's range give nothing.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The "0x" prefix is optional, and a sign after it is refused: "0x1F" gives 31.
std::optional<std::uint32_t> ParseHexPrefixed(std::string_view s) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  return ParseWhole<std::uint32_t>(s, 16);
}

// "r,g,b" with each part 0 to 255.
std::optional<Colour> ParseRgb(std::string_view s) {
  Colour colour = 0;
  for (int i = 0; i < 3; ++i) {
    // The third part runs to the end, so "1,2,3,4" fails on "3,4".
    const std::size_t comma = i < 2 ? s.find(',') : s.size();
    if (comma == std::string_view::npos) return std::nullopt;
    auto part = ParseWhole<int>(s.substr(0, comma));
    if (!part || *part < 0 || *part > 255) return std::nullopt;
    // "0,36,156" gives 0x9C2400.
    colour |= static_cast<Colour>(*part) << (8 * i);
    s.remove_prefix(i < 2 ? comma + 1 : s.size());
  }
  return colour;
}

std::string Hex(const char* format, std::uint32_t v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(v));
  return buffer;
}

}  // namespace

// Built on the first call; a function-local static's initialisation runs once, even with
// concurrent callers.
const std::vector<ConfigField>& ConfigFields() {
  static const std::vector<ConfigField> fields = Expand();
  return fields;
}

// A linear search that needs the exact name, case included, as in "trayIcon[3]".
const ConfigField* FindConfigField(std::string_view name) {
  for (const ConfigField& f : ConfigFields()) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const ConfigField* FindConfigFieldAt(const Configuration& config, const void* address) {
  for (const ConfigField& f : ConfigFields()) {
    // Takes the address of the field, or of the slot, inside `config` itself, so only addresses
    // within that very object match.
    const void* at = std::visit(
        [&config](const auto& ref) -> const void* {
          if constexpr (std::is_same_v<std::decay_t<decltype(ref)>, TraySlotRef>) {
            return &(config.*ref.field)[ref.index];
          } else {
            return &(config.*ref);
          }
        },
        f.ref);
    if (at == address) return &f;
  }
  return nullptr;
}

std::optional<std::string> FieldDefaultText(const ConfigField& field) {
  // Kept fields have no default to compare with.
  if (field.kept) return std::nullopt;
  // Made afresh: bcColor's default comes from the current device's registry.
  return FieldValueText(DefaultConfiguration(), field);
}

std::string FieldValueText(const Configuration& c, const ConfigField& f) {
  switch (f.form) {
    case FieldForm::Integer: return std::to_string(Ref<std::int32_t>(c, f.ref));
    // A Colour shows as eight upper-case hex digits, for example 0x009C2400, and Hex as at least
    // four lower-case ones.
    case FieldForm::Colour: return Hex("0x%08X", Ref<std::uint32_t>(c, f.ref));
    case FieldForm::Hex: return Hex("0x%04x", Ref<std::uint32_t>(c, f.ref));
    case FieldForm::Character: return ToUtf8(TextView(&Ref<char16_t>(c, f.ref), 1));
    case FieldForm::Text:
    case FieldForm::ShortText: return ToUtf8(TextRef(c, f.ref));
  }
  // A form outside the switch shows as an empty text.
  return {};
}

std::optional<std::string> SetFieldFromText(Configuration& c, const ConfigField& f,
                                            std::string_view value) {
  const std::string bad = "malformed value for " + f.name + ": " + std::string(value);
  switch (f.form) {
    case FieldForm::Integer: {
      auto v = ParseWhole<std::int32_t>(value);
      if (!v) return bad + " (a decimal number is expected)";
      Ref<std::int32_t>(c, f.ref) = *v;
      return std::nullopt;
    }
    case FieldForm::Colour: {
      // Text beginning "0x" or "0X" is read as hex, anything else as red,green,blue.
      auto v = value.starts_with("0x") || value.starts_with("0X") ? ParseHexPrefixed(value)
                                                                  : ParseRgb(value);
      if (!v) return bad + " (0xBBGGRR or red,green,blue is expected)";
      Ref<std::uint32_t>(c, f.ref) = *v;
      return std::nullopt;
    }
    case FieldForm::Hex: {
      auto v = ParseHexPrefixed(value);
      if (!v) return bad + " (a hexadecimal number is expected)";
      Ref<std::uint32_t>(c, f.ref) = *v;
      return std::nullopt;
    }
    case FieldForm::Character: {
      const Text t = FromUtf8(value);
      // Only a single UTF-16 unit is accepted, so a character outside the basic plane, U+FFFD or
      // NUL is refused.
      if (t.size() != 1 || t[0] == u'\uFFFD' || t[0] == 0) return bad + " (one character is expected)";
      Ref<char16_t>(c, f.ref) = t[0];
      return std::nullopt;
    }
    case FieldForm::Text:
    case FieldForm::ShortText: {
      const Text t = FromUtf8(value);
      // The capacity counts the terminator, so at most capacity-1 characters fit.
      const std::size_t capacity = f.form == FieldForm::Text ? kTextCapacity : kShortTextCapacity;
      if (t.size() >= capacity) {
        return "value for " + f.name + " is too long (at most " + std::to_string(capacity - 1) +
               " characters)";
      }
      // The count of 3 takes in the literal's terminating NUL, so NUL characters are refused along
      // with line breaks.
      if (t.find_first_of(u"\r\n", 0, 3) != Text::npos) {
        return bad + " (line breaks and NUL characters cannot be stored)";
      }
      TextRef(c, f.ref) = t;
      return std::nullopt;
    }
  }
  // A form outside the switch leaves the field unchanged and reports the value as malformed.
  return bad;
}

std::string DescribeDifferences(const Configuration& a, const Configuration& b) {
  std::string out;
  for (const ConfigField& f : ConfigFields()) {
    const std::string va = FieldValueText(a, f);
    const std::string vb = FieldValueText(b, f);
    // A line reads "fontSize=10 | 12", with a's value first.
    if (va != vb) out += f.name + "=" + va + " | " + vb + "\n";
  }
  return out;
}

}  // namespace zl
