/*
 * Holds the fixed position presets of two groups and applies them to a Configuration. Each preset
 * stores one Measure per field, computed as a linear combination of task bar bottom, screen width
 * and screen height plus a constant. The Measure is evaluated against the current ScreenMeasures.
 * ApplyPreset finds the preset by entry number and writes each value through the matching member
 * pointer in kAreaFields or kIndicatorFields. Presets exposes only entry numbers and labels.
 */
#include "settings/position_presets.h"

#include <array>

namespace zl {
namespace {

using C = Configuration;

// A field value as b × B + w × SW + h × SH + constant.
struct Measure {
  int b = 0;
  int w = 0;
  int h = 0;
  int constant = 0;
  // For example, kSHMinusB with taskbarBottom 26 and height 320 gives -26 + 320 = 294.
  int Of(const ScreenMeasures& m) const {
    return b * m.taskbarBottom + w * m.width + h * m.height + constant;
  }
};

constexpr Measure N(int constant) { return {0, 0, 0, constant}; }
constexpr Measure kB{1, 0, 0, 0};
constexpr Measure kBPlus1{1, 0, 0, 1};
constexpr Measure kSW{0, 1, 0, 0};
constexpr Measure kSWMinusB{-1, 1, 0, 0};
constexpr Measure kSHMinusB{-1, 0, 1, 0};

enum class Image { kUnchanged, kEmptied };

// The order of these members decides which Measure in AreaPreset::values each field receives.
constexpr std::array<std::int32_t C::*, 6> kAreaFields = {
    &C::windowX, &C::windowY, &C::windowWidth, &C::windowHeight, &C::windowBorder,
    &C::windowFromBottom};

struct AreaPreset {
  PresetEntry entry;
  std::array<Measure, 6> values;  // in the order of kAreaFields
  Image image;
};

// Every activation area preset also counts from the left (windowFromRight 0).
constexpr AreaPreset kAreaPresets[] = {
    {{1, 20122}, {N(0), N(0), kB, kB, N(1), N(0)}, Image::kUnchanged},           // Start Button
    {{2, 20123}, {N(0), kBPlus1, N(1), kSHMinusB, N(0), N(0)}, Image::kEmptied},  // Left line
    {{3, 20124}, {N(0), N(1), kSW, N(1), N(0), N(1)}, Image::kEmptied},          // Bottom Line
    {{4, 20125}, {N(1), N(1), N(8), N(8), N(1), N(0)}, Image::kEmptied},         // Small Box
};

constexpr std::array<std::int32_t C::*, 6> kIndicatorFields = {
    &C::batteryX, &C::batteryY, &C::batteryWidth, &C::batteryHeight, &C::batteryBorder,
    &C::batteryStyle};

struct IndicatorPreset {
  PresetEntry entry;
  std::array<Measure, 6> values;  // in the order of kIndicatorFields
};

constexpr IndicatorPreset kIndicatorPresets[] = {
    {{1, 20132}, {kBPlus1, N(0), kSWMinusB, N(2), N(0), N(1)}},  // Top line
    {{2, 20133}, {kBPlus1, N(0), N(90), N(6), N(1), N(1)}},      // Std.
    {{3, 20504}, {N(96), N(0), N(6), N(28), N(1), N(2)}},        // Small vertical
};

// Copied by hand from the preset tables, so that Presets can return a span of entries alone. A
// preset added to a table needs its entry added here as well, with the array size raised.
constexpr std::array<PresetEntry, 4> kAreaEntries = {
    kAreaPresets[0].entry, kAreaPresets[1].entry, kAreaPresets[2].entry, kAreaPresets[3].entry};
constexpr std::array<PresetEntry, 3> kIndicatorEntries = {
    kIndicatorPresets[0].entry, kIndicatorPresets[1].entry, kIndicatorPresets[2].entry};

// Linear search that returns the first match, or nullptr when no preset has that number.
template <class Preset>
const Preset* Find(std::span<const Preset> presets, int number) {
  for (const Preset& p : presets) {
    if (p.entry.number == number) return &p;
  }
  return nullptr;
}

void Write(const std::array<std::int32_t C::*, 6>& fields, const std::array<Measure, 6>& values,
           const ScreenMeasures& m, Configuration& config) {
  for (std::size_t i = 0; i < fields.size(); ++i) config.*fields[i] = values[i].Of(m);
}

}  // namespace

std::span<const PresetEntry> Presets(PresetGroup group) {
  // Any group other than kActivationArea gets the indicator entries, just as ApplyPreset treats
  // it.
  if (group == PresetGroup::kActivationArea) return kAreaEntries;
  return kIndicatorEntries;
}

bool ApplyPreset(PresetGroup group, int number, const ScreenMeasures& measures,
                 Configuration& config) {
  // Left line with B 26 and SH 320: X 0, Y 27, width 1, height 294, border 0, from bottom 0. It
  // also sets windowFromRight to 0 and empties the bitmap.
  if (group == PresetGroup::kActivationArea) {
    const AreaPreset* preset = Find<AreaPreset>(kAreaPresets, number);
    // Returns before any write, so an unknown number leaves config untouched.
    if (!preset) return false;
    Write(kAreaFields, preset->values, measures, config);
    config.windowFromRight = 0;
    if (preset->image == Image::kEmptied) config.windowBitmap.clear();
    return true;
  }
  const IndicatorPreset* preset = Find<IndicatorPreset>(kIndicatorPresets, number);
  if (!preset) return false;
  Write(kIndicatorFields, preset->values, measures, config);
  return true;
}

}  // namespace zl
