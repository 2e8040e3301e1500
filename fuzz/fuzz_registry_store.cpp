// Registry store files: any bytes must parse or fail cleanly, and whatever
// parses must write out as text that reads back to the same store.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/reg_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zl::reg::Tree tree;
  if (zl::reg::ParseRegText(bytes, tree)) return 0;
  const std::string written = zl::reg::WriteRegText(tree);
  zl::reg::Tree again;
  if (zl::reg::ParseRegText(written, again)) std::abort();
  if (zl::reg::WriteRegText(again) != written) std::abort();
  return 0;
}
