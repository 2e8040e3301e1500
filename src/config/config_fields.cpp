#include "config/config_fields.h"

#include <charconv>
#include <cstdio>

namespace zl {
namespace {

using C = Configuration;

struct BaseField {
  const char* name;
  FieldForm form;
  FieldRef ref;
  bool traySlots = false;  // expands into name[1]..name[8]
};

#define ZL_INT(f) BaseField{#f, FieldForm::Integer, &C::f}
#define ZL_COLOUR(f) BaseField{#f, FieldForm::Colour, &C::f}
#define ZL_TEXT(f) BaseField{#f, FieldForm::Text, &C::f}

const BaseField kFields[] = {
    ZL_INT(fontSize),
    ZL_INT(batteryFontSize),
    BaseField{"fontType", FieldForm::Character, &C::fontType},
    ZL_TEXT(fontName),
    ZL_TEXT(batteryMenu),
    ZL_TEXT(windowBitmap),
    ZL_COLOUR(fgColor),
    ZL_COLOUR(bgColor),
    ZL_COLOUR(slColor),
    ZL_COLOUR(gtColor),
    ZL_COLOUR(htColor),
    ZL_COLOUR(wnColor),
    ZL_COLOUR(mfColor),
    ZL_COLOUR(ibColor),
    ZL_COLOUR(spColor),
    ZL_COLOUR(bcColor),
    ZL_COLOUR(ipColor),
    ZL_INT(hideFileTypes),
    ZL_INT(showWindow),
    ZL_INT(makeIconList),
    ZL_INT(windowX),
    ZL_INT(windowY),
    ZL_INT(windowWidth),
    ZL_INT(windowHeight),
    ZL_INT(windowFromBottom),
    ZL_INT(windowFromRight),
    ZL_INT(batteryX),
    ZL_INT(batteryY),
    ZL_INT(batteryWidth),
    ZL_INT(batteryHeight),
    ZL_INT(batteryBorder),
    ZL_INT(batteryFromRight),
    ZL_INT(batteryFromBottom),
    ZL_INT(iconsPanel),
    ZL_INT(iconsPanelX),
    ZL_INT(iconsPanelY),
    ZL_INT(iconsPanelWidth),
    ZL_INT(iconsPanelHeight),
    ZL_INT(iconsPanelBorder),
    ZL_INT(iconsPanelFromRight),
    ZL_INT(iconsPanelFromBottom),
    ZL_COLOUR(bcolorGreen),
    ZL_COLOUR(bcolorWhite),
    ZL_COLOUR(bcolorYellow),
    ZL_COLOUR(bcolorRed),
    ZL_COLOUR(bcolorBg),
    ZL_INT(batteryShown),
    ZL_INT(windowBorder),
    ZL_INT(clearType),
    ZL_INT(startDelay),
    ZL_INT(topNums),
    ZL_INT(batteryStyle),
    ZL_INT(minimise),
    BaseField{"language", FieldForm::Hex, &C::language},
    BaseField{"trayCommand", FieldForm::Text, TraySlotRef{&C::trayCommand, 0}, true},
    BaseField{"trayIcon", FieldForm::Text, TraySlotRef{&C::trayIcon, 0}, true},
    ZL_INT(trayCount),
    ZL_INT(sepLineOffset),
    ZL_INT(sepLineHeight),
    ZL_INT(smallBitmapStretch),
    ZL_INT(windowBitmapStretch),
    ZL_INT(closeButton),
    ZL_INT(notGetIcons),
    ZL_INT(okModeOs),
    ZL_INT(showCloseOk),
    ZL_INT(closeButtonKill),
    ZL_INT(scrollLongMenus),
    ZL_INT(scrollBack),
    ZL_INT(corner),
    ZL_INT(cornerForAll),
    ZL_INT(closeButtonSystemColour),
    ZL_INT(noIconBg),
    ZL_INT(skipIcons),
    ZL_INT(fixedWidth),
    ZL_TEXT(closeSkinImage),
    ZL_TEXT(tapHoldMenu),
    ZL_TEXT(batteryTapHoldMenu),
    ZL_TEXT(closeButtonMenu),
    ZL_TEXT(bitmaps),
    ZL_TEXT(notifySound),
    ZL_TEXT(sscreenPath),
    ZL_INT(sscreenDelay),
    BaseField{"dateFormat", FieldForm::ShortText, &C::dateFormat},
    BaseField{"timeFormat", FieldForm::ShortText, &C::timeFormat},
    ZL_TEXT(batteryTemplate),
    ZL_INT(batteryInterval),
    ZL_TEXT(background),
    ZL_TEXT(menuFile),
};

#undef ZL_INT
#undef ZL_COLOUR
#undef ZL_TEXT

std::vector<ConfigField> Expand() {
  std::vector<ConfigField> out;
  for (const BaseField& f : kFields) {
    if (!f.traySlots) {
      out.push_back({f.name, f.form, f.ref});
      continue;
    }
    const auto slots = std::get<TraySlotRef>(f.ref).field;
    for (int i = 0; i < kTraySlots; ++i) {
      out.push_back({std::string(f.name) + "[" + std::to_string(i + 1) + "]", f.form,
                     TraySlotRef{slots, i}});
    }
  }
  return out;
}

template <typename T>
T& Ref(Configuration& c, const FieldRef& ref) {
  return c.*std::get<T Configuration::*>(ref);
}

template <typename T>
const T& Ref(const Configuration& c, const FieldRef& ref) {
  return c.*std::get<T Configuration::*>(ref);
}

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
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> ParseHexPrefixed(std::string_view s) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  return ParseWhole<std::uint32_t>(s, 16);
}

// "r,g,b" with each part 0 to 255.
std::optional<Colour> ParseRgb(std::string_view s) {
  Colour colour = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = i < 2 ? s.find(',') : s.size();
    if (comma == std::string_view::npos) return std::nullopt;
    auto part = ParseWhole<int>(s.substr(0, comma));
    if (!part || *part < 0 || *part > 255) return std::nullopt;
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

const std::vector<ConfigField>& ConfigFields() {
  static const std::vector<ConfigField> fields = Expand();
  return fields;
}

const ConfigField* FindConfigField(std::string_view name) {
  for (const ConfigField& f : ConfigFields()) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::string FieldValueText(const Configuration& c, const ConfigField& f) {
  switch (f.form) {
    case FieldForm::Integer: return std::to_string(Ref<std::int32_t>(c, f.ref));
    case FieldForm::Colour: return Hex("0x%08X", Ref<std::uint32_t>(c, f.ref));
    case FieldForm::Hex: return Hex("0x%04x", Ref<std::uint32_t>(c, f.ref));
    case FieldForm::Character: return ToUtf8(TextView(&Ref<char16_t>(c, f.ref), 1));
    case FieldForm::Text:
    case FieldForm::ShortText: return ToUtf8(TextRef(c, f.ref));
  }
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
      if (t.size() != 1 || t[0] == u'\uFFFD' || t[0] == 0) return bad + " (one character is expected)";
      Ref<char16_t>(c, f.ref) = t[0];
      return std::nullopt;
    }
    case FieldForm::Text:
    case FieldForm::ShortText: {
      const Text t = FromUtf8(value);
      const std::size_t capacity = f.form == FieldForm::Text ? kTextCapacity : kShortTextCapacity;
      if (t.size() >= capacity) {
        return "value for " + f.name + " is too long (at most " + std::to_string(capacity - 1) +
               " characters)";
      }
      if (t.find_first_of(u"\r\n", 0, 3) != Text::npos) {
        return bad + " (line breaks and NUL characters cannot be stored)";
      }
      TextRef(c, f.ref) = t;
      return std::nullopt;
    }
  }
  return bad;
}

std::string DescribeDifferences(const Configuration& a, const Configuration& b) {
  std::string out;
  for (const ConfigField& f : ConfigFields()) {
    const std::string va = FieldValueText(a, f);
    const std::string vb = FieldValueText(b, f);
    if (va != vb) out += f.name + "=" + va + " | " + vb + "\n";
  }
  return out;
}

}  // namespace zl
