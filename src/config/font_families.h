// The installed font families offered as choices for the menu font. The
// list is filled once when the main window is created, from the family
// names the display reports (the ui asks its font database), and is never
// cleared.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/text.h"

namespace zl {

class FontFamilyList {
 public:
  static constexpr std::size_t kMaxFamilies = 50;
  static constexpr std::size_t kMaxNameLength = 31;

  // Appends the reported family names in the order given, each cut to 31
  // characters, until the list holds 50 names. A family reported again
  // (without regard to case) is listed once, where it came first.
  void Collect(const std::vector<Text>& reported);
  std::size_t Count() const { return names_.size(); }
  // Empty text for a position outside the list.
  Text At(std::size_t position) const;

 private:
  std::vector<Text> names_;
};

// The process-wide list. CollectFontFamilies always reports success.
bool CollectFontFamilies(const std::vector<Text>& reported);
std::size_t FontFamilyCount();
Text FontFamily(std::size_t position);

}  // namespace zl
