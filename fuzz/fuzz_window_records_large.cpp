// Large window directory record files (many records, long lines): the
// reader and one write, without reading the written text back as
// fuzz_window_records does, so that inputs of tens of kilobytes still run
// quickly. The next free number stays above every id and order number.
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
  if (zl::WindowIndexText(index).empty() && !index.records.empty()) std::abort();
  return 0;
}
