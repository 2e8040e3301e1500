// Menu files: any bytes load without overrunning a field, each line as
// ReadMenuLine reads it alone, and saving what was loaded settles: reading
// and writing it again soon changes nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "menus/definitions.h"
#include "menus/menu_file.h"

namespace {

// Parsed once into a function-local static and reused for every input, so each run pays only for
// the menu bytes.
const zl::TemplateSet& Templates() {
  static const zl::TemplateSet set = zl::ParseDefinitions(
      "#cmd;Program;#NAME;Name;#PATH;Program:FILE;#ICON;Icon:ICON;#PARAM;Parameters\n"
      "#cfg;Submenu;#NAME;Name;#PATH;Menu\n"
      "#fld;Folder;#NAME;Name;#PATH;Folder:FOLDER;#MASK;Mask\n"
      "#caption;Caption;#TEXT;Text\n"
      "#TOP;Favorites;#NAME;Name\n"
      "#separator;Separator\n");
  return set;
}

// Holds every loaded item to the limits ParseMenuText must keep, whatever the bytes were.
void CheckFields(const zl::MenuList& list) {
  constexpr std::size_t kMost = zl::MenuItem::kFieldCapacity - 1;
  for (const auto& item : list) {
    if (item.key.size() > kMost || item.displayName.size() > kMost) std::abort();
    for (std::size_t s = 0; s < zl::MenuItem::kSlots; ++s) {
      if (item.values[s].size() > kMost || item.keywords[s].size() > kMost) std::abort();
    }
    if (item.line.find(u'\n') != zl::Text::npos || item.line.find(u'\r') != zl::Text::npos) std::abort();
    if (item.line.empty() || item.line.front() != u'#') std::abort();
    (void)zl::ItemListText(item, true);
  }
}

// The items are those ReadMenuLine makes of the lines one by one.
void CheckAgainstLineReader(std::string_view bytes, const zl::MenuList& list) {
  std::size_t next = 0;
  while (!bytes.empty()) {
    // find gives npos when no '\n' is left, so min makes the last line without a newline end at
    // the buffer's end.
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    if (auto item = zl::ReadMenuLine(zl::FromAnsi(bytes.substr(0, end)), Templates())) {
      // Items must match in order. A line that ReadMenuLine rejects uses up no list entry.
      if (next == list.size() || !(list[next] == *item)) std::abort();
      ++next;
    }
    // min keeps remove_prefix within the view when the last line has no newline after it.
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  // Any item left over means ParseMenuText made an item that no single line gives.
  if (next != list.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zl::MenuList list = zl::ParseMenuText(bytes, Templates());
  CheckFields(list);
  CheckAgainstLineReader(bytes, list);
  std::string saved = zl::MenuFileBytes(list);
  // A save that reproduces the previous bytes settles it. If re-saving the first load gives the
  // same bytes, round 0 returns.
  for (int round = 0; round < 10; ++round) {
    zl::MenuList again = zl::ParseMenuText(saved, Templates());
    CheckFields(again);
    // A re-read of saved bytes must not gain or lose items.
    if (again.size() != list.size()) std::abort();
    std::string next = zl::MenuFileBytes(again);
    if (next == saved) return 0;
    saved = std::move(next);
  }
  std::abort();  // saving never settled
}
