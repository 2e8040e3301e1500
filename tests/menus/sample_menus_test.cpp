// The sample device's menus name things that are there.
#include <gtest/gtest.h>

#include "menus/definitions.h"
#include "menus/menu_file.h"
#include "platform/device.h"
#include "platform/text_ops.h"

namespace zl {
namespace {

TEST(SampleMenus, EveryPathNamesAFileOrFolderOfTheSampleDevice) {
  // Points the current device at the sample device folder; the last line sets it back to null.
  SetCurrentDevice(std::make_unique<Device>(ZL_SAMPLE_DEVICE));
  TemplateSet templates;
  // LoadTemplateSet returns how many templates it loaded, which must be more than zero.
  ASSERT_GT(LoadTemplateSet(templates, 0), 0u);
  int items = 0;
  for (const auto& entry : CurrentDevice().List(ProgramFolder())) {
    if (!entry.name.ends_with(u".zmm")) continue;
    MenuList list;
    LoadMenuFile(list, entry.name, templates);
    ASSERT_FALSE(list.empty()) << ToUtf8(entry.name);
    for (const auto& item : list) {
      ++items;
      EXPECT_FALSE(item.IsRawLine()) << ToUtf8(item.line);
      for (std::size_t s = 0; s < MenuItem::kSlots; ++s) {
        if (item.keywords[s] != u"#PATH" || item.values[s].empty()) continue;
        const Text& path = item.values[s];
        // #cfg paths are relative to the program folder, so they are joined to it first; other
        // paths are checked as they are written.
        const int kind = item.key == u"#cfg" ? FileKind(JoinDevicePath(ProgramFolder(), path)) : FileKind(path);
        // A FOLDER-kind slot must name a folder, and every other kind must name a file.
        const int wanted = item.kinds[s] == kParameterFolder ? kFolder : kFile;
        EXPECT_EQ(kind, wanted) << ToUtf8(item.line);
      }
    }
  }
  EXPECT_GT(items, 10);
  SetCurrentDevice(nullptr);
}

}  // namespace
}  // namespace zl
