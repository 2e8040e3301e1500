// The position presets of the Activation Area and Indicator pages: each
// writes a set of configuration fields at once, computed from the screen
// measures (task bar bottom B, screen width SW and height SH).
#pragma once

#include <span>

#include "config/configuration.h"
#include "settings/screen_measures.h"

namespace zl {

enum class PresetGroup { kActivationArea, kIndicator };

// A preset as its popup entry shows it: entry number and label id, in
// popup order.
struct PresetEntry {
  int number;
  unsigned label;
};
std::span<const PresetEntry> Presets(PresetGroup group);

// Writes the fields of preset `number` of the group; false, changing
// nothing, for a number the group does not have.
bool ApplyPreset(PresetGroup group, int number, const ScreenMeasures& measures,
                 Configuration& config);

}  // namespace zl
