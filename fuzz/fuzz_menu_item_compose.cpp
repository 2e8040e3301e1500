// The menu-item composer on arbitrary fields: key, then keyword and value of
// each slot, one a line. The composed line stays within its field, starts
// with the key and holds only whole parameters; reading it back with the
// item as template and composing again stays within every field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "menus/menu_item.h"

namespace {

std::vector<zl::Text> Fields(std::string_view bytes) {
  std::vector<zl::Text> fields;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    fields.push_back(zl::FromUtf8(bytes.substr(start, end - start)));
    start = end + 1;
  }
  return fields;
}

void CheckItem(const zl::MenuItem& item) {
  constexpr std::size_t kMost = zl::MenuItem::kFieldCapacity - 1;
  for (const auto& v : item.values) {
    if (v.size() > kMost) std::abort();
  }
  if (zl::ItemListText(item, true).size() > kMost) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto fields = Fields(std::string_view(reinterpret_cast<const char*>(data), size));
  zl::MenuItem item;
  item.key = zl::FieldText(fields[0]);
  for (std::size_t s = 0; s < zl::MenuItem::kSlots; ++s) {
    const std::size_t k = 1 + 2 * s;
    if (k < fields.size()) item.keywords[s] = zl::FieldText(fields[k]);
    if (k + 1 < fields.size()) zl::SetParameterValue(item, item.keywords[s], fields[k + 1]);
  }
  zl::ComposeLine(item);
  CheckItem(item);
  if (!item.key.empty()) {
    const zl::Text key = zl::FieldText(item.key);
    if (item.line.compare(0, key.size(), key) != 0) std::abort();
  }
  zl::MenuItem templ = item;
  templ.values = {};
  templ.line.clear();
  zl::MenuItem again;
  if (!zl::ApplyTemplate(again, item.line, &templ)) std::abort();
  CheckItem(again);
  zl::ApplyTemplate(again, again.line, &templ);  // the line may be the item's own
  CheckItem(again);
  return 0;
}
