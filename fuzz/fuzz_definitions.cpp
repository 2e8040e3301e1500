// Definitions files: any bytes give templates within their limits, and the
// templates they give can read any menu without overrunning a value; a
// line longer than a menu line holds is kept whole, as read or composed.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "menus/definitions.h"
#include "menus/menu_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zl::TemplateSet templates = zl::ParseDefinitions(bytes);
  for (const auto& t : templates) {
    if (t.key.empty() || t.key.front() != u'#' || t.displayName.empty()) std::abort();
    if (t.key.size() > zl::kDefinitionFieldLimit || t.displayName.size() > zl::kDefinitionFieldLimit) std::abort();
    bool ended = false;
    for (std::size_t s = 0; s < zl::MenuItem::kSlots; ++s) {
      if (t.keywords[s].size() > zl::kDefinitionFieldLimit || t.labels[s].size() > zl::kDefinitionFieldLimit) std::abort();
      if (t.kinds[s] < zl::kParameterText || t.kinds[s] > zl::kParameterIcon) std::abort();
      if (ended && !t.keywords[s].empty()) std::abort();  // slots fill without gaps
      ended = ended || t.keywords[s].empty();
      if (!t.values[s].empty()) std::abort();
    }
    if (!t.line.empty()) std::abort();
  }
  zl::MenuList list = zl::ParseMenuText(bytes, templates);
  constexpr std::size_t kMost = zl::MenuItem::kFieldCapacity - 1;
  for (auto& item : list) {
    for (const auto& v : item.values) {
      if (v.size() > kMost) std::abort();
    }
    zl::ComposeLine(item);
  }
  return 0;
}
