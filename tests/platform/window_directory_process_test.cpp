// Windows of one process receive what another process posts; the records of
// a process that ended without unregistering are dropped when found.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/window_directory.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

// True only if a single write call takes every byte; a short write is not retried.
bool WriteAll(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size) == static_cast<ssize_t>(size);
}
// Loops until size bytes have arrived; end of file or an error returns false.
bool ReadAll(int fd, void* data, std::size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

TEST(WindowDirectoryProcesses, MessagesCrossProcessesAndDeadEntriesAreDropped) {
  std::string pattern = (fs::temp_directory_path() / "zl-windows-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = fs::path(pattern) / "zelmor";
  auto dir = WindowDirectory::Open(folder);
  ASSERT_TRUE(dir);

  // toParent carries the child's window ids and received messages; toChild carries one-byte go
  // signals.
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other process: two windows, then report what they received.
    auto top = dir->Register(u"Zelmor", u"top", true);
    // Registered with top as its parent, so ChildWindows in the parent lists it.
    auto inner = dir->Register(u"Zelmor", u"inner", false, top ? top->Id() : kNoWindow);
    if (!top || !inner) ::_exit(2);
    WindowId ids[2] = {top->Id(), inner->Id()};
    WriteAll(toParent[1], ids, sizeof ids);
    char go;
    if (!ReadAll(toChild[0], &go, 1)) ::_exit(3);
    // For each window in turn, a count and then the raw messages go to the parent.
    for (auto* w : {top.get(), inner.get()}) {
      auto got = w->ReadMessages();
      std::uint32_t count = static_cast<std::uint32_t>(got.size());
      WriteAll(toParent[1], &count, sizeof count);
      for (const auto& m : got) WriteAll(toParent[1], &m, sizeof m);
    }
    // Keeps the process alive until the parent has checked the messages.
    if (!ReadAll(toChild[0], &go, 1)) ::_exit(3);
    ::_exit(0);  // ends without unregistering
  }

  WindowId ids[2];
  ASSERT_TRUE(ReadAll(toParent[0], ids, sizeof ids));
  auto top = dir->FindWindow(u"Zelmor", u"top");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->id, ids[0]);
  EXPECT_EQ(top->pid, child);
  auto children = dir->ChildWindows(ids[0]);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0].id, ids[1]);

  EXPECT_TRUE(dir->Post(ids[0], {1357, 0, 0}));
  EXPECT_TRUE(dir->Post(ids[1], {1427, 1, 2}));
  EXPECT_TRUE(dir->Post(ids[1], {1357, 3, 4}));
  // The go byte follows all three posts, so the child reads them all in one pass.
  ASSERT_TRUE(WriteAll(toChild[1], "g", 1));

  std::vector<WindowMessage> received[2];
  for (auto& list : received) {
    std::uint32_t count = 0;
    ASSERT_TRUE(ReadAll(toParent[0], &count, sizeof count));
    list.resize(count);
    for (auto& m : list) ASSERT_TRUE(ReadAll(toParent[0], &m, sizeof m));
  }
  EXPECT_EQ(received[0], (std::vector<WindowMessage>{{1357, 0, 0}}));
  // Each window gets only its own messages, in posting order.
  EXPECT_EQ(received[1], (std::vector<WindowMessage>{{1427, 1, 2}, {1357, 3, 4}}));

  ASSERT_TRUE(WriteAll(toChild[1], "x", 1));
  int status = 0;
  // The child must have exited before the stale records are looked at.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // The records stayed behind; the first walk drops them with their sockets.
  EXPECT_TRUE(fs::exists(folder / (std::to_string(ids[0]) + ".sock")));
  EXPECT_TRUE(dir->TopLevelWindows().empty());
  EXPECT_FALSE(dir->Window(ids[1]));
  EXPECT_FALSE(fs::exists(folder / (std::to_string(ids[0]) + ".sock")));
  // Posting to a dropped window delivers nothing.
  EXPECT_FALSE(dir->Post(ids[1], {1357, 0, 0}));

  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace zl
