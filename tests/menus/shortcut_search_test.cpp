/*
 * Tests the search for .lnk shortcuts below a start folder on a temporary device, and the text and
 * order a list uses to show them. FindShortcuts returns full device paths. ShortcutListText turns
 * a path into display text, optionally without its extension, and ShortcutListOrder returns the
 * indexes in display order. The link test makes real symbolic links, both inside the device root
 * and in a folder under the system temp directory.
 */
#include "menus/shortcut_search.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;
const Text kStart = u"\\Windows\\Start Menu";

// Turns the found paths into list texts so they can be passed to ShortcutListOrder.
std::vector<Text> Texts(const std::vector<Text>& paths, bool hide) {
  std::vector<Text> texts;
  for (const Text& p : paths) texts.push_back(ShortcutListText(p, hide));
  return texts;
}

TEST(ShortcutSearch, WalksSubFoldersDepthFirstAndSkipsHiddenFiles) {
  test::TempDevice device;
  device.Write(kStart + u"\\Notes.lnk", "");
  device.Write(kStart + u"\\Programs\\Games\\Solitaire.lnk", "");
  device.Write(kStart + u"\\Programs\\Notes.lnk", "");
  device.Write(kStart + u"\\Programs\\.hidden.lnk", "");
  device.Write(kStart + u"\\.secret\\Inside.lnk", "");  // hidden folder: searched
  // Entries come in name order and each folder is searched where it falls, so ".secret" comes
  // first. Files whose names start with "." are skipped, but folders with such names are still
  // searched.
  EXPECT_EQ(FindShortcuts(kStart),
            (std::vector<Text>{kStart + u"\\.secret\\Inside.lnk", kStart + u"\\Notes.lnk",
                               kStart + u"\\Programs\\Games\\Solitaire.lnk",
                               kStart + u"\\Programs\\Notes.lnk"}));
  EXPECT_TRUE(FindShortcuts(u"\\Windows\\Missing").empty());
}

TEST(ShortcutSearch, ListTextsAndOrder) {
  const struct {
    const char16_t* path;
    bool hide;
    const char16_t* text;
  } cases[] = {
      {u"\\Windows\\Start Menu\\Notes.lnk", false, u"Notes.lnk"},
      {u"\\Windows\\Start Menu\\Notes.lnk", true, u"Notes"},
      {u"\\Windows\\Start Menu\\My.Folder\\Notes", true, u"Notes"},  // folder dot kept out
      {u"\\Windows\\Start Menu\\a.b.lnk", true, u"a.b"},
      {u"plain", false, u"plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortcutListText(c.path, c.hide), c.text) << ToUtf8(c.path);

  const std::vector<Text> texts{u"notes", u"Calc", u"Notes", u"alarm"};
  // The order ignores case, and equal texts keep their input order: alarm (3), Calc (1), notes
  // (0), Notes (2).
  EXPECT_EQ(ShortcutListOrder(texts), (std::vector<std::size_t>{3, 1, 0, 2}));
}

TEST(ShortcutSearch, LinksStayOnTheDeviceAndLoopsEndAndLongPathsAreLeftOut) {
  test::TempDevice device;
  // Write returns the host path of the file, so its parent is the start folder on the host.
  const fs::path start = device.Write(kStart + u"\\A.lnk", "").parent_path();
  const fs::path outside = fs::temp_directory_path() / ("zl-outside-" + std::to_string(::getpid()));
  fs::create_directories(outside);
  std::ofstream(outside / "Out.lnk") << "x";
  // "Away" leads off the device, "Loop" points back at its own parent, and Out.lnk links to a file
  // outside; none of them shows up in the result.
  fs::create_directory_symlink(outside, start / "Away");
  fs::create_directory_symlink(start, start / "Loop");
  fs::create_symlink(outside / "Out.lnk", start / "Out.lnk");
  // The 240-character folder makes the path too long, so Long.lnk is left out.
  device.Write(kStart + u"\\" + Text(240, u'x') + u"\\Long.lnk", "");
  // A name the code page cannot hold is listed all the same.
  device.Write(kStart + u"\\\u65e5\u672c.lnk", "");

  const auto found = FindShortcuts(kStart);
  EXPECT_EQ(found, (std::vector<Text>{kStart + u"\\A.lnk", kStart + u"\\\u65e5\u672c.lnk"}))
      << found.size();
  fs::remove_all(outside);
}

TEST(ShortcutSearch, ThousandsOfShortcuts) {
  test::TempDevice device;
  for (int folder = 0; folder < 20; ++folder) {
    for (int i = 0; i < 200; ++i) {
      device.Write(kStart + u"\\F" + FromUtf8(std::to_string(folder)) + u"\\S" +
                       FromUtf8(std::to_string(i)) + u".lnk",
                   "");
    }
  }
  const auto found = FindShortcuts(kStart);
  // All 4000 shortcuts across 20 folders are found, with no cap below that number.
  ASSERT_EQ(found.size(), 4000u);
  EXPECT_EQ(ShortcutListOrder(Texts(found, true)).size(), 4000u);
}

}  // namespace
}  // namespace zl
