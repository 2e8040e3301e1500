/*
 * Tests how Device maps device paths onto host paths under the device root and back. Device paths
 * are written with backslashes, and each component is matched without regard to case. Any path
 * that would resolve outside the root, through .. or a symlink, is refused. FileKind and List sort
 * entries into files, folders and storage cards, where a storage card is a top-level folder
 * holding a .storagecard marker. JoinDevicePath and the rule LooksLikeHostPath applies to
 * command-line arguments are also checked.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

#include <map>

#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

TEST(DevicePaths, MatchComponentsWithoutRegardToCase) {
  test::TempDevice device;
  auto written = device.Write(u"\\Windows\\Zelmor.0000.htm", "x");
  // Each existing component is found regardless of case, so the result is the file actually
  // written.
  EXPECT_EQ(device.Dev().HostPath(u"\\windows\\zelmor.0000.HTM"), written);
  // Components that do not exist keep their spelling.
  EXPECT_EQ(device.Dev().HostPath(u"\\WINDOWS\\New Folder\\a.txt"),
            device.Root() / "Windows" / "New Folder" / "a.txt");
  // Forward slashes and a missing leading backslash still reach the same file.
  EXPECT_EQ(device.Dev().HostPath(u"Windows/zelmor.0000.htm"), written);
}

TEST(DevicePaths, NeverLeaveTheRoot) {
  test::TempDevice device;
  EXPECT_FALSE(device.Dev().HostPath(u"\\..\\etc\\passwd"));
  // Two .. steps from \Windows climb above the root and give no path, while one step stays inside.
  EXPECT_FALSE(device.Dev().HostPath(u"\\Windows\\..\\..\\x"));
  EXPECT_TRUE(device.Dev().HostPath(u"\\Windows\\..\\x"));
  fs::create_symlink("/etc", device.Root() / "escape");
  // A symlink to a folder outside the root is refused even though its own name lies inside, while
  // the link to a folder within the root is allowed.
  EXPECT_FALSE(device.Dev().HostPath(u"\\escape\\passwd"));
  EXPECT_EQ(device.Dev().FileKind(u"\\escape\\passwd"), kNothing);
  fs::create_directories(device.Root() / "inside");
  fs::create_symlink(device.Root() / "inside", device.Root() / "link");
  EXPECT_TRUE(device.Dev().HostPath(u"\\link\\a"));
}

TEST(DevicePaths, MapBackToDevicePaths) {
  test::TempDevice device;
  EXPECT_EQ(device.Dev().DevicePath(device.Root() / "Program Files" / "Zelmor"),
            Text(u"\\Program Files\\Zelmor"));
  EXPECT_EQ(device.Dev().DevicePath(device.Root()), Text(u"\\"));
  // A host path outside the root has no device path.
  EXPECT_FALSE(device.Dev().DevicePath("/usr"));
}

TEST(FileKind, TellsFilesFoldersAndStorageCards) {
  test::TempDevice device;
  device.Write(u"\\Storage Card\\.storagecard", "");
  device.Write(u"\\Storage Card\\Sub\\.storagecard", "");
  device.Write(u"\\My Documents\\a.txt", "x");
  auto& dev = device.Dev();
  EXPECT_EQ(dev.FileKind(u"\\My Documents\\a.txt"), kFile);
  EXPECT_EQ(dev.FileKind(u"\\my documents"), kFolder);
  EXPECT_EQ(dev.FileKind(u"\\storage card"), kStorageCard);
  EXPECT_EQ(dev.FileKind(u"\\Storage Card\\Sub"), kFolder);  // only top-level folders
  EXPECT_EQ(dev.FileKind(u"\\missing"), kNothing);
}

TEST(DeviceListing, HidesDotNamesAndMarksStorageCards) {
  test::TempDevice device;
  device.Write(u"\\Storage Card\\.storagecard", "");
  device.Write(u"\\b.txt", "12345");
  auto entries = device.Dev().List(u"\\");
  std::map<Text, DeviceEntry> byName;
  for (auto& e : entries) byName[e.name] = e;
  // The store file at the root is a dot name and so is left out of the listing.
  EXPECT_FALSE(byName.count(u".registry.reg"));
  ASSERT_TRUE(byName.count(u"Storage Card"));
  EXPECT_TRUE(byName[u"Storage Card"].storageCard);
  EXPECT_EQ(byName[u"b.txt"].size, 5u);
  // A missing folder lists as empty rather than failing.
  EXPECT_TRUE(device.Dev().List(u"\\nowhere").empty());
}

TEST(DevicePaths, JoinUsesOneBackslash) {
  // Backslashes meeting at the seam collapse to one.
  EXPECT_EQ(JoinDevicePath(u"\\Windows\\", u"\\a.txt"), u"\\Windows\\a.txt");
  EXPECT_EQ(JoinDevicePath(u"\\", u"a"), u"\\a");
}

// Command-line paths: the form alone says host or device.
TEST(DevicePaths, HostPathsAreToldByTheirBeginning) {
  // Only a leading slash, ./ or ../ marks a host path. A slash later on, as in a/b.zcf, does not,
  // and neither does a dot that no slash follows.
  for (const char* host : {"/a.zcf", "./a.zcf", "../a.zcf", "/"}) EXPECT_TRUE(LooksLikeHostPath(host)) << host;
  for (const char* device : {"\\a.zcf", "a.zcf", ".zcf", "..a.zcf", "", "a/b.zcf"}) {
    EXPECT_FALSE(LooksLikeHostPath(device)) << device;
  }
}

}  // namespace
}  // namespace zl
