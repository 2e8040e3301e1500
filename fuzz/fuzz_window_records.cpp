// The window directory's record file on arbitrary bytes: every record read
// writes out and reads back the same, and the next free number stays above
// every id and order number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/window_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto index = zl::ParseWindowIndex(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& r : index.records) {
    if (r.id == zl::kNoWindow || r.id >= index.next || r.order >= index.next) std::abort();
  }
  const std::string text = zl::WindowIndexText(index);
  const auto again = zl::ParseWindowIndex(text);
  if (again.records.size() != index.records.size() || again.next != index.next) std::abort();
  for (std::size_t i = 0; i < again.records.size(); ++i) {
    const auto& a = index.records[i];
    const auto& b = again.records[i];
    if (a.id != b.id || a.order != b.order || a.parent != b.parent || a.visible != b.visible ||
        a.className != b.className || a.title != b.title || a.bottom != b.bottom) {
      std::abort();
    }
  }
  if (zl::WindowIndexText(again) != text) std::abort();
  return 0;
}
