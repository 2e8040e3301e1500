/*
 * Checks how menu names map to .zmm files in the program folder of a temporary device: listing
 * them, building save and delete paths, and deleting a file. The path builders are compared with
 * exact strings, and DeleteMenuFile's effect is read back through the device's file kinds. The
 * last test covers FavouritesFile.
 */
#include "menus/menu_names.h"

#include <gtest/gtest.h>

#include "menus/favourites.h"
#include "platform/window_directory.h"
#include "test_support.h"

namespace zl {
namespace {

TEST(MenuNames, ListsMenuFilesSortedWithoutExtension) {
  test::TempDevice device;
  // Only files ending in .zmm count, in any case; "a.zmmx" does not, and "apps.zmm.zmm" loses only
  // one extension.
  for (const char16_t* name : {u"main.zmm", u"Tools.ZMM", u"apps.zmm.zmm", u"notes.txt", u"a.zmmx"}) {
    device.Write(Text(u"\\Program Files\\Zelmor\\") + name, "");
  }
  device.Write(u"\\Program Files\\Zelmor\\folder.zmm\\x", "");
  // The folder named folder.zmm is left out, and the names sort without regard to case.
  EXPECT_EQ(MenuNames(), (std::vector<Text>{u"apps", u"main", u"Tools"}));
}

TEST(MenuNames, FileNamesForSaveAndDelete) {
  test::TempDevice device;
  EXPECT_EQ(MenuFileName(u"main"), u"main.zmm");
  EXPECT_EQ(MenuFileName(u"main.ZMM"), u"main.ZMM");
  EXPECT_EQ(MenuSavePath(u"main"), u"\\Program Files\\Zelmor\\main.zmm");
  EXPECT_EQ(MenuSavePath(u"\\Temp\\x"), u"\\Temp\\x.zmm");
  // Unlike MenuFileName, the delete path always adds .zmm, so "main.zmm" becomes main.zmm.zmm. A
  // name climbing out with ".." and an empty name give nullopt.
  EXPECT_EQ(MenuDeletePath(u"main.zmm"), u"\\Program Files\\Zelmor\\main.zmm.zmm");
  EXPECT_EQ(MenuDeletePath(u"..\\..\\Windows\\x"), std::nullopt);
  EXPECT_EQ(MenuDeletePath(u""), std::nullopt);
}

TEST(MenuNames, DeleteRemovesOnlyTheMenuFile) {
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\old.zmm", "#x\r\n");
  device.Write(u"\\Windows\\keep.zmm", "#x\r\n");
  EXPECT_FALSE(DeleteMenuFile(u"old.zmm"));  // looks for old.zmm.zmm
  EXPECT_FALSE(DeleteMenuFile(u"..\\..\\Windows\\keep"));
  EXPECT_FALSE(DeleteMenuFile(u"missing"));
  // "OLD" still finds old.zmm, so the match ignores case.
  EXPECT_TRUE(DeleteMenuFile(u"OLD"));
  EXPECT_EQ(device.Dev().FileKind(u"\\Program Files\\Zelmor\\old.zmm"), kNothing);
  EXPECT_EQ(device.Dev().FileKind(u"\\Windows\\keep.zmm"), kFile);
}

TEST(Favourites, FileFromTheProgramPath) {
  // The result is lowercased, and the first ".exe" is replaced by ".zmr" even when it sits in a
  // folder name; without ".exe" the path is returned unchanged.
  EXPECT_EQ(FavouritesFile(u"\\Program Files\\Zelmor\\ZLMCFG.EXE"), u"\\program files\\zelmor\\zlmcfg.zmr");
  EXPECT_EQ(FavouritesFile(u"\\a.exe\\b.exe"), u"\\a.zmr\\b.exe");
  EXPECT_EQ(FavouritesFile(u"\\noexe"), u"\\noexe");
}

}  // namespace
}  // namespace zl
