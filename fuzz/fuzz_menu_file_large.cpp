// Large menu files (many items, lines far longer than a field): the reader
// alone, without the round trips of fuzz_menu_file, so that inputs of tens
// of kilobytes still run quickly. Every field stays within its capacity and
// every item line is one line starting with "#".
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "menus/definitions.h"
#include "menus/menu_file.h"

namespace {

const zl::TemplateSet& Templates() {
  static const zl::TemplateSet set = zl::ParseDefinitions(
      "#cmd;Program;#NAME;Name;#PATH;Program:FILE;#ICON;Icon:ICON;#PARAM;Parameters\n"
      "#cfg;Submenu;#NAME;Name;#PATH;Menu\n"
      "#fld;Folder;#NAME;Name;#PATH;Folder:FOLDER;#MASK;Mask\n"
      "#caption;Caption;#TEXT;Text\n"
      "#separator;Separator\n");
  return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zl::MenuList list = zl::ParseMenuText(bytes, Templates());
  constexpr std::size_t kMost = zl::MenuItem::kFieldCapacity - 1;
  for (const auto& item : list) {
    if (item.key.size() > kMost || item.displayName.size() > kMost) std::abort();
    for (std::size_t s = 0; s < zl::MenuItem::kSlots; ++s) {
      if (item.values[s].size() > kMost || item.keywords[s].size() > kMost) std::abort();
    }
    if (item.line.empty() || item.line.front() != u'#') std::abort();
    if (item.line.find(u'\n') != zl::Text::npos) std::abort();
  }
  return 0;
}
