// The file dialog's operations (delete, new folder, rename and move, the
// listing), the shortcut save's removal of the old file and the autostart
// shortcut, run while a thread swaps the folder they work in with a link to
// an outside folder that holds the same names: nothing outside changes, and
// no listing shows an outside name.
#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "locale/autostart.h"
#include "locale/program_settings.h"
#include "platform/beneath.h"
#include "platform/device.h"
#include "platform/files.h"
#include "race_support.h"
#include "dialogs/device_entry_ops.h"
#include "shell/file_commands.h"
#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

// Fills a folder with the names every operation works on.
void Populate(const fs::path& folder, const std::string& content) {
  fs::create_directories(folder / "Empty");
  for (const char* name : {"victim.txt", "a.txt", "pull.txt", "old.lnk"}) {
    std::ofstream(folder / name) << content;
  }
}

class EntryRace : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetKernelBeneathResolution(GetParam()); }
  void TearDown() override { SetKernelBeneathResolution(true); }
};

INSTANTIATE_TEST_SUITE_P(Resolution, EntryRace, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Kernel" : "Walk"; });

TEST_P(EntryRace, NoOperationReachesOutsideWhileItsFolderFlipsToAnOutsideLink) {
  test::TempDevice device;
  test::Outside outside;
  Populate(outside.Path() / "Menus", "outside");
  std::ofstream(outside.Path() / "Menus" / "outside-only.txt") << "outside";
  fs::create_directories(outside.Path() / "StartUp");
  std::ofstream(outside.Path() / "StartUp" / "zelmor.lnk") << "outside";
  const auto before = outside.Contents();

  const fs::path menus = device.Root() / "Menus";
  const fs::path startup = device.Root() / "Windows" / "StartUp";
  Populate(menus, "inside");
  fs::create_directories(startup);
  fs::create_symlink(outside.Path() / "Menus", device.Root() / "swap");
  fs::create_symlink(outside.Path() / "StartUp", device.Root() / "Windows" / "swap");

  int done = 0;
  int listings = 0;
  int leaked = 0;  // listings that showed the outside folder
  {
    test::Flipper menusFlipper(menus, device.Root() / "swap");
    test::Flipper startupFlipper(startup, device.Root() / "Windows" / "swap");
    // A few thousand rounds, bounded in time on a slow machine.
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < 3000 && std::chrono::steady_clock::now() < stop; ++i) {
      done += static_cast<bool>(DeleteDeviceEntry(u"\\Menus\\victim.txt"));
      WriteFileAtomic(menus / "victim.txt", "inside", FileFlush::kInMemory);
      done += static_cast<bool>(DeleteDeviceEntry(u"\\Menus\\Empty"));
      CreateDeviceFolder(u"\\Menus\\Empty");
      done += static_cast<bool>(CreateDeviceFolder(u"\\Menus\\New Folder"));
      DeleteDeviceEntry(u"\\Menus\\New Folder");
      done += static_cast<bool>(MoveDeviceEntry(u"\\Menus\\a.txt", u"\\Menus\\b.txt"));
      MoveDeviceEntry(u"\\Menus\\b.txt", u"\\Menus\\a.txt");
      done += static_cast<bool>(MoveDeviceEntry(u"\\Menus\\pull.txt", u"\\pulled.txt"));
      MoveDeviceEntry(u"\\pulled.txt", u"\\Menus\\pull.txt");
      if (i % 16 == 0) {
        // Saves wait for the disk: fewer of them.
        done += WriteShortcutFile(u"\\Menus\\old.lnk", u"#TASKS");
        Switches().startup = (i / 16) % 2;
        ApplyAutostart();
      }
      for (const DeviceEntry& entry : device.Dev().List(u"\\Menus")) leaked += entry.name == u"outside-only.txt";
      ++listings;
    }
    EXPECT_GT(menusFlipper.Flips(), 0);
    EXPECT_GT(startupFlipper.Flips(), 0);
  }
  Switches().startup = 0;
  EXPECT_GT(done, 0);
  EXPECT_GT(listings, 100);
  EXPECT_EQ(leaked, 0);
  EXPECT_EQ(outside.Contents(), before);
}

}  // namespace
}  // namespace zl
