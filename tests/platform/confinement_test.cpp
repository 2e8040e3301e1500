// Confinement beneath the device root while links change under the editor's
// feet: saves and reads of files, and the registry store with its lock.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <atomic>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/beneath.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "race_support.h"
#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

using test::Outside;
using test::Flipper;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Temporary files left anywhere under `folder`.
std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.path().filename().string().find(".tmp") != std::string::npos) left.push_back(e.path().string());
  }
  return left;
}

// Every race test runs with the kernel's beneath resolution and with the
// component walk.
class Confinement : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetKernelBeneathResolution(GetParam()); }
  void TearDown() override { SetKernelBeneathResolution(true); }
};

INSTANTIATE_TEST_SUITE_P(Resolution, Confinement, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Kernel" : "Walk"; });

TEST_P(Confinement, SavesAndReadsStayInsideWhileAFolderFlipsToAnOutsideLink) {
  test::TempDevice device;
  Outside outside;
  std::ofstream(outside.Path() / "secret.zmm") << "outside";
  const fs::path dir = device.Root() / "Menus";
  fs::create_directory(dir);
  std::ofstream(dir / "secret.zmm") << "inside";
  fs::create_symlink(outside.Path(), device.Root() / "swap");
  const fs::path target = dir / "main.zmm";
  int saved = 0;
  {
    Flipper flipper(dir, device.Root() / "swap");
    // At least 300 saves, and on until some have got through while the
    // folder was real, however the flips fall.
    for (int i = 0; i < 5000 && (i < 300 || saved < 20); ++i) {
      saved += WriteFileAtomic(target, "#cmd #NAME(" + std::to_string(i) + ")\r\n");
      const auto read = ReadFileBytes(dir / "secret.zmm");
      ASSERT_NE(read.value_or(""), "outside");
    }
    EXPECT_GT(flipper.Flips(), 0);
  }
  EXPECT_GT(saved, 0);
  EXPECT_EQ(outside.Names(), std::vector<std::string>{"secret.zmm"});
  EXPECT_EQ(Slurp(outside.Path() / "secret.zmm"), "outside");
  EXPECT_TRUE(Temporaries(device.Root()).empty());
}

TEST_P(Confinement, TheRegistryStoreAndItsLockStayInsideWhileTheyFlipToOutsideLinks) {
  test::TempDevice device;
  Outside outside;
  const std::string outsideStore =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Outside]\r\n\"n\"=dword:00000063\r\n";
  std::ofstream(outside.Path() / "store.reg") << outsideStore;
  RegistryStore& store = device.Dev().Registry();
  ASSERT_TRUE(store.Set(Hive::CurrentUser, u"Inside", u"n", RegValue::Dword(1)));
  std::ofstream(device.Root() / ".registry.lock").flush();
  fs::create_symlink(outside.Path() / "store.reg", device.Root() / "store-swap");
  fs::create_symlink(outside.Path() / "lock", device.Root() / "lock-swap");
  int written = 0;
  {
    Flipper store_flipper(device.Root() / ".registry.reg", device.Root() / "store-swap");
    Flipper lock_flipper(device.Root() / ".registry.lock", device.Root() / "lock-swap");
    // A write gets through only while both are real files: go on until
    // some have, however the flips fall.
    for (std::uint32_t i = 0; i < 5000 && written < 20; ++i) {
      written += store.Set(Hive::CurrentUser, u"Inside", u"n", RegValue::Dword(i));
      ASSERT_FALSE(store.KeyExists(Hive::CurrentUser, u"Outside"));
    }
  }
  EXPECT_GT(written, 0);
  EXPECT_EQ(outside.Names(), std::vector<std::string>{"store.reg"});
  EXPECT_EQ(Slurp(outside.Path() / "store.reg"), outsideStore);
  EXPECT_TRUE(Temporaries(device.Root()).empty());
}

TEST(Confinement, AStoreOrLockThatLinksOutsideIsNeitherReadNorCreated) {
  test::TempDevice device;
  Outside outside;
  std::ofstream(outside.Path() / "store.reg")
      << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Outside]\r\n\"n\"=dword:00000063\r\n";
  fs::create_symlink(outside.Path() / "store.reg", device.Root() / ".registry.reg");
  RegistryStore& store = device.Dev().Registry();
  EXPECT_FALSE(store.KeyExists(Hive::CurrentUser, u"Outside"));
  EXPECT_TRUE(store.LastError());
  fs::remove(device.Root() / ".registry.reg");
  fs::create_symlink(outside.Path() / "lock", device.Root() / ".registry.lock");
  EXPECT_FALSE(store.Set(Hive::CurrentUser, u"Inside", u"n", RegValue::Dword(1)));
  EXPECT_EQ(outside.Names(), std::vector<std::string>{"store.reg"});
}

// A save through a link replaces the file the link leads to, when that file
// is inside the root, and the link stays a link.
TEST(WriteThrough, ALinkInsideTheRootIsWrittenThroughAndStays) {
  test::TempDevice device;
  Outside outside;
  std::ofstream(outside.Path() / "far.zmm") << "far";
  const fs::path root = device.Root();
  fs::create_directories(root / "Real");
  std::ofstream(root / "Real" / "menu.zmm") << "old";
  struct Case {
    const char* link;
    fs::path target;
    bool written;
  } cases[] = {
      {"relative.zmm", "Real/menu.zmm", true},
      {"absolute.zmm", root / "Real" / "menu.zmm", true},
      {"chain.zmm", "relative.zmm", true},
      {"Real/up.zmm", "../Real/./menu.zmm", true},
      {"far.zmm", outside.Path() / "far.zmm", false},
      {"climbs.zmm", "../outside.zmm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    fs::create_symlink(c.target, root / c.link);
    const std::string text = std::string("new through ") + c.link;
    EXPECT_EQ(WriteFileAtomic(root / c.link, text), c.written);
    EXPECT_TRUE(fs::is_symlink(root / c.link));
    if (c.written) {
      EXPECT_EQ(Slurp(root / "Real" / "menu.zmm"), text);
      EXPECT_EQ(ReadFileBytes(root / c.link).value_or(""), text);
    } else {
      EXPECT_FALSE(ReadFileBytes(root / c.link));
    }
  }
  EXPECT_EQ(Slurp(outside.Path() / "far.zmm"), "far");
  EXPECT_FALSE(fs::exists(root.parent_path() / "outside.zmm"));
  EXPECT_TRUE(Temporaries(root).empty());
}

TEST(WriteThrough, KeepsTheModeOfTheFileTheLinkLeadsTo) {
  test::TempDevice device;
  const fs::path root = device.Root();
  std::ofstream(root / "file.txt") << "old";
  ::chmod((root / "file.txt").c_str(), 0600);
  fs::create_symlink("file.txt", root / "link.txt");
  ASSERT_TRUE(WriteFileAtomic(root / "link.txt", "new"));
  EXPECT_EQ(fs::status(root / "file.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  ::chmod((root / "file.txt").c_str(), 0444);
  EXPECT_FALSE(WriteFileAtomic(root / "link.txt", "lost"));
  EXPECT_EQ(Slurp(root / "file.txt"), "new");
}

// Temporary files of a save that was killed go with the next save of the
// same target; one another save still holds stays.
TEST(StaleTemporaries, TheNextSaveRemovesThoseNoSaveHolds) {
  test::TempDevice device;
  const fs::path root = device.Root();
  std::ofstream(root / "a.txt") << "old";
  for (const char* name : {".a.txt.tmp12345678", ".a.txt.tmp00000001", ".a.txt.tmp42", ".a.txt.tmpx1",
                           ".b.txt.tmp12345678", ".a.txt.tmp87654321"}) {
    std::ofstream(root / name) << "left";
  }
  // A save in progress elsewhere holds its temporary file.
  const int held = ::open((root / ".a.txt.tmp87654321").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_TRUE(WriteFileAtomic(root / "a.txt", "new"));
  ::close(held);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(root)) {
    if (e.path().filename().string()[0] == '.' && e.is_regular_file()) left.push_back(e.path().filename());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".a.txt.tmp87654321", ".a.txt.tmpx1", ".b.txt.tmp12345678"}));
  EXPECT_EQ(Slurp(root / "a.txt"), "new");
}

TEST(StaleTemporaries, ASaveKilledWhileWritingLeavesOneTheNextSaveRemoves) {
  test::TempDevice device;
  const fs::path root = device.Root();
  std::ofstream(root / "big.txt") << "old";
  int pipes[2];
  ASSERT_EQ(::pipe(pipes), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // The child stands for a save in the middle of its write: it holds the
    // lock of its temporary file until it is killed.
    ::close(pipes[0]);
    const int fd = ::open((root / ".big.txt.tmp31415926").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ::flock(fd, LOCK_EX);
    ::write(pipes[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  ::close(pipes[1]);
  char ready;
  ASSERT_EQ(::read(pipes[0], &ready, 1), 1);
  // While the other save runs, its temporary file stays.
  ASSERT_TRUE(WriteFileAtomic(root / "big.txt", "first"));
  EXPECT_TRUE(fs::exists(root / ".big.txt.tmp31415926"));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(pipes[0]);
  ASSERT_TRUE(WriteFileAtomic(root / "big.txt", "second"));
  EXPECT_FALSE(fs::exists(root / ".big.txt.tmp31415926"));
  EXPECT_TRUE(Temporaries(root).empty());
}

}  // namespace
}  // namespace zl
