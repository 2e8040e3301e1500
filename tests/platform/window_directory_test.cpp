/*
 * Exercises WindowDirectory in one process: each test opens a fresh folder and registers windows
 * whose records share an index file named windows, while each window owns a socket named after its
 * id with .sock appended. Register returns a handle whose destruction removes the record. The
 * walks list the most recently registered or raised window first.
 */
#include "platform/window_directory.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace zl {
namespace {

namespace fs = std::filesystem;

// A private folder that holds the window directory of one test.
class WindowDirectoryTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX in place; the directory sits in an optional so an assertion can
  // end SetUp before one exists.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zl-windows-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    auto opened = WindowDirectory::Open(base_ / "zelmor");
    ASSERT_TRUE(opened);
    dir_.emplace(*opened);
  }
  void TearDown() override {
    std::error_code ec;
    // The error code keeps cleanup from throwing if the folder is already gone.
    fs::remove_all(base_, ec);
  }
  std::vector<Text> Classes(const std::vector<WindowRecord>& records) {
    std::vector<Text> out;
    for (const auto& r : records) out.push_back(r.className);
    return out;
  }

  fs::path base_;
  std::optional<WindowDirectory> dir_;
};

TEST_F(WindowDirectoryTest, CreatesAPrivateFolderAndRefusesOthers) {
  struct stat st {};
  // lstat reports a symlink as itself; the folder Open made is readable and writable by its owner
  // only.
  ASSERT_EQ(::lstat((base_ / "zelmor").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  fs::create_directory(base_ / "open");
  ::chmod((base_ / "open").c_str(), 0755);
  // Open refuses a folder others may read, a symlink even to a good folder, a plain file, and a
  // path whose parent does not exist.
  EXPECT_FALSE(WindowDirectory::Open(base_ / "open"));

  fs::create_directory_symlink(base_ / "zelmor", base_ / "link");
  EXPECT_FALSE(WindowDirectory::Open(base_ / "link"));

  std::ofstream(base_ / "file") << "x";
  EXPECT_FALSE(WindowDirectory::Open(base_ / "file"));
  EXPECT_FALSE(WindowDirectory::Open(base_ / "missing" / "deeper"));
}

TEST_F(WindowDirectoryTest, DefaultFolderFollowsTheRuntimeFolder) {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  std::string saved = old ? old : "";
  ::setenv("XDG_RUNTIME_DIR", base_.c_str(), 1);
  // With XDG_RUNTIME_DIR set, the folder is zelmor inside it; without it, a per-user folder under
  // /tmp.
  EXPECT_EQ(WindowDirectory::DefaultFolder(), base_ / "zelmor");
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(WindowDirectory::DefaultFolder(), fs::path("/tmp/zelmor-" + std::to_string(::getuid())));
  // The variable is restored only if it was set before; otherwise it stays unset.
  if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST_F(WindowDirectoryTest, KeepsABottomEdgeWhenOneIsGivenAndReadsOlderRecords) {
  // The value after the parent id is the bottom edge; a negative one is kept, and leaving it out
  // gives an empty optional.
  auto bar = dir_->Register(u"HHTaskBar", u"", true, kNoWindow, 52);
  auto above = dir_->Register(u"Above", u"", true, kNoWindow, -3);
  auto plain = dir_->Register(u"Plain", u"", true);
  ASSERT_TRUE(bar && above && plain);
  EXPECT_EQ(dir_->FindWindow(u"hhtaskbar")->bottom, std::optional<std::int32_t>(52));
  EXPECT_EQ(dir_->Window(above->Id())->bottom, std::optional<std::int32_t>(-3));
  EXPECT_EQ(dir_->Window(plain->Id())->bottom, std::nullopt);

  // A record of seven fields (written before windows had a bottom edge)
  // reads without one, as does a bottom edge that is not a number.
  auto old = dir_->Register(u"Old", u"old", true);
  auto odd = dir_->Register(u"Odd", u"odd", true);
  ASSERT_TRUE(old && odd);
  // The index is tab-separated text, and a record without a bottom edge ends in an empty last
  // field; the edit drops that field for Old and fills it with 12x for Odd.
  const fs::path index = base_ / "zelmor" / "windows";
  std::stringstream bytes;
  bytes << std::ifstream(index).rdbuf();
  std::string text = bytes.str();
  for (auto [from, to] : {std::pair<std::string, std::string>{"\tOld\told\t\n", "\tOld\told\n"},
                          {"\tOdd\todd\t\n", "\tOdd\todd\t12x\n"}}) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), to);
  }
  std::ofstream(index, std::ios::trunc) << text;
  ASSERT_TRUE(dir_->Window(old->Id()) && dir_->Window(odd->Id()));
  EXPECT_EQ(dir_->Window(old->Id())->bottom, std::nullopt);
  EXPECT_EQ(dir_->Window(odd->Id())->bottom, std::nullopt);
  EXPECT_EQ(dir_->FindWindow(u"HHTaskBar")->bottom, std::optional<std::int32_t>(52));
}

TEST_F(WindowDirectoryTest, WalksTopLevelWindowsFrontFirstAndChildrenOfAWindow) {
  auto first = dir_->Register(u"First", u"one", true);
  auto bar = dir_->Register(u"HHTaskBar", u"", true);
  auto child1 = dir_->Register(u"Zelmor", u"c1", false, bar->Id());
  auto child2 = dir_->Register(u"Other", u"c2", true, bar->Id());
  auto last = dir_->Register(u"Last", u"three", false);
  ASSERT_TRUE(first && bar && child1 && child2 && last);

  // The newest registration is in front; Last is listed though registered invisible, and windows
  // with a parent stay out of this walk.
  EXPECT_EQ(Classes(dir_->TopLevelWindows()), (std::vector<Text>{u"Last", u"HHTaskBar", u"First"}));
  EXPECT_EQ(Classes(dir_->ChildWindows(bar->Id())), (std::vector<Text>{u"Other", u"Zelmor"}));
  EXPECT_TRUE(dir_->ChildWindows(first->Id()).empty());

  ASSERT_TRUE(first->BringToFront());
  // Raising First moves it to the front while the others keep their order.
  EXPECT_EQ(Classes(dir_->TopLevelWindows()), (std::vector<Text>{u"First", u"Last", u"HHTaskBar"}));

  last->Unregister();
  EXPECT_EQ(Classes(dir_->TopLevelWindows()), (std::vector<Text>{u"First", u"HHTaskBar"}));
  // Unregistering removes both the record and the window's socket file.
  EXPECT_FALSE(fs::exists(dir_->Folder() / (std::to_string(last->Id()) + ".sock")));
}

TEST_F(WindowDirectoryTest, RecordsTitleAndVisibilityAndFindsByClassAndTitle) {
  auto a = dir_->Register(u"ZelmorCFG", u"tab\there", false);
  auto b = dir_->Register(u"ZelmorCFG", u"Other title", true);
  ASSERT_TRUE(a && b);
  // A title holding a tab, a backslash or a newline reads back unchanged from the tab-separated
  // index.
  ASSERT_TRUE(a->SetTitle(u"Zlmcfg \\ new\nline"));
  ASSERT_TRUE(a->SetVisible(true));
  auto record = dir_->Window(a->Id());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->title, u"Zlmcfg \\ new\nline");
  EXPECT_TRUE(record->visible);
  EXPECT_EQ(record->pid, static_cast<int>(::getpid()));

  EXPECT_EQ(dir_->FindWindow(u"zelmorcfg")->id, b->Id());  // front-most, any letter case
  // Titles also match in any case, but both names must match whole.
  EXPECT_EQ(dir_->FindWindow(u"ZelmorCFG", u"zlmcfg \\ NEW\nline")->id, a->Id());
  EXPECT_FALSE(dir_->FindWindow(u"ZelmorCF"));
  EXPECT_FALSE(dir_->FindWindow(u"ZelmorCFG", u"none"));
}

TEST_F(WindowDirectoryTest, PostedMessagesArriveInOrderAndWakeThePoller) {
  auto w = dir_->Register(u"Zelmor", u"", true);
  ASSERT_TRUE(w);
  // Fd is the socket to wait on; a poll with zero timeout returns 0 while nothing is queued.
  pollfd p{w->Fd(), POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 0), 0);
  EXPECT_TRUE(w->ReadMessages().empty());

  EXPECT_TRUE(dir_->Post(w->Id(), {1357, 0, 0}));
  EXPECT_TRUE(dir_->Post(w->Id(), {1427, -1, 1LL << 40}));
  EXPECT_EQ(::poll(&p, 1, 0), 1);
  // One call drains every queued message in posting order, including negative and 64-bit fields.
  EXPECT_EQ(w->ReadMessages(), (std::vector<WindowMessage>{{1357, 0, 0}, {1427, -1, 1LL << 40}}));
  EXPECT_TRUE(w->ReadMessages().empty());
}

TEST_F(WindowDirectoryTest, PostingNeverWaitsOnAFullQueue) {
  auto w = dir_->Register(u"Zelmor", u"", true);
  ASSERT_TRUE(w);
  int delivered = 0;
  // Post returns false instead of blocking once the queue is full, so the true results are
  // counted.
  for (int i = 0; i < 5000; ++i) delivered += dir_->Post(w->Id(), {static_cast<std::uint32_t>(i), 0, 0});
  EXPECT_GT(delivered, 0);
  EXPECT_LT(delivered, 5000);
  auto got = w->ReadMessages();
  ASSERT_EQ(static_cast<int>(got.size()), delivered);
  // The first message survives, so overflow loses later posts, not earlier ones.
  EXPECT_EQ(got.front().number, 0u);
  // The window stays registered: a full queue is no dead peer.
  EXPECT_TRUE(dir_->Window(w->Id()));
}

TEST_F(WindowDirectoryTest, PostToAClosedWindowDeliversNothing) {
  auto w = dir_->Register(u"Zelmor", u"", true);
  const WindowId id = w->Id();
  // Destroying the handle unregisters the window.
  w.reset();
  EXPECT_FALSE(dir_->Post(id, {1357, 0, 0}));
  EXPECT_FALSE(dir_->Post(kNoWindow, {1357, 0, 0}));
  EXPECT_FALSE(dir_->Window(id));
}

TEST_F(WindowDirectoryTest, ForeignDatagramsAreIgnored) {
  auto w = dir_->Register(u"Zelmor", u"", true);
  ASSERT_TRUE(w);
  int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = (dir_->Folder() / (std::to_string(w->Id()) + ".sock")).string();
  // strncpy leaves the last byte of the zeroed address as its terminator.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const char junk[] = "not a message at all, longer than one";
  ::sendto(fd, junk, sizeof junk, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::sendto(fd, junk, 24, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::close(fd);
  // After two datagrams of the wrong size, only the real message is read.
  EXPECT_TRUE(dir_->Post(w->Id(), {7, 8, 9}));
  EXPECT_EQ(w->ReadMessages(), (std::vector<WindowMessage>{{7, 8, 9}}));
}

TEST_F(WindowDirectoryTest, ADamagedIndexLosesNoLaterRegistration) {
  auto earlier = dir_->Register(u"Zelmor", u"", true);
  ASSERT_TRUE(earlier);
  // The overwritten index holds lines that yield no record, which hides the earlier window from
  // walks.
  std::ofstream(dir_->Folder() / "windows") << "garbage\n\t\t\n";
  EXPECT_TRUE(dir_->TopLevelWindows().empty());
  auto w = dir_->Register(u"Zelmor", u"", true);
  ASSERT_TRUE(w);
  // The new registration lands in a usable index and is the only window listed.
  EXPECT_EQ(dir_->TopLevelWindows().size(), 1u);
  // The earlier window keeps its socket: its number is not reused.
  EXPECT_NE(w->Id(), earlier->Id());
  EXPECT_TRUE(dir_->Post(earlier->Id(), {1, 2, 3}));
  EXPECT_EQ(earlier->ReadMessages(), (std::vector<WindowMessage>{{1, 2, 3}}));
}

}  // namespace
}  // namespace zl

namespace zl {
namespace {

// A runtime folder whose path is longer than a unix socket address holds.
TEST_F(WindowDirectoryTest, WorksInAFolderWhosePathIsTooLongForASocketAddress) {
  // Adds 40-character components until the path is at least 150 characters long.
  fs::path deep = base_;
  while (deep.native().size() < 150) deep /= std::string(40, 'r');
  fs::create_directories(deep);
  auto opened = WindowDirectory::Open(deep / "zelmor");
  ASSERT_TRUE(opened);
  auto menu = opened->Register(u"Zelmor", u"Menu", true);
  auto editor = opened->Register(u"zlmcfg", u"Editor", true);
  ASSERT_TRUE(menu && editor);
  EXPECT_EQ(opened->FindWindow(u"zelmor")->id, menu->Id());
  ASSERT_TRUE(opened->Post(menu->Id(), {1357, 1, 2}));
  EXPECT_EQ(menu->ReadMessages(), (std::vector<WindowMessage>{{1357, 1, 2}}));
  // Another process sees the same windows alive.
  EXPECT_EQ(WindowDirectory::Open(deep / "zelmor")->TopLevelWindows().size(), 2u);
  // Dropping the editor's handle leaves only the menu listed.
  editor.reset();
  EXPECT_EQ(opened->TopLevelWindows().size(), 1u);
}

// Activating the window in front rewrites nothing; one behind moves forward.
TEST_F(WindowDirectoryTest, BringingToFrontWritesOnlyWhenTheOrderChanges) {
  auto back = dir_->Register(u"Back", u"b", true);
  auto front = dir_->Register(u"Front", u"f", true);
  const fs::path index = dir_->Folder() / "windows";
  // A new inode on the index counts as a rewrite; the same inode means nothing was written.
  auto inode = [&] {
    struct stat st {};
    ::stat(index.c_str(), &st);
    return st.st_ino;
  };
  const auto before = inode();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(front->BringToFront());
  // Setting the title and visibility to their current values also writes nothing.
  EXPECT_TRUE(front->SetTitle(u"f"));
  EXPECT_TRUE(front->SetVisible(true));
  EXPECT_EQ(inode(), before);
  EXPECT_TRUE(back->BringToFront());
  EXPECT_NE(inode(), before);
  EXPECT_EQ(Classes(dir_->TopLevelWindows()), (std::vector<Text>{u"Back", u"Front"}));
}

}  // namespace
}  // namespace zl
