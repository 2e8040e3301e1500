/*
 * Tests the handoff between the editor and the menu program. It covers the notice numbers, how
 * request text is split into words, how notice targets are chosen among registered windows, and
 * notices and a close message sent both from this process and from the control program run as a
 * child. It also covers the preview path, which writes preview.tmp and starts the menu program.
 * NoticeTest points XDG_RUNTIME_DIR at a fresh temporary directory and restores the variable
 * afterwards. PreviewTest sets a temporary companion folder holding a shell script under the menu
 * program's name that records its arguments.
 */
#include "menus/handoff.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "menus/definitions.h"
#include "platform/files.h"
#include "platform/process.h"
#include "test_support.h"

namespace zl::handoff {
namespace {

namespace fs = std::filesystem;

TEST(Handoff, NumbersAndRequestWords) {
  EXPECT_EQ(kReloadNotice, 1357u);
  EXPECT_EQ(kFavouritesNotice, 1427u);
  // The preview request splits into two words: the menu file first, then #DISPLAY.
  EXPECT_EQ(RequestWords(kPreviewRequest), (std::vector<std::string>{"#MENU(preview.tmp)", "#DISPLAY"}));
  // Words split at blanks, but a parenthesised value keeps its blanks and nested parentheses;
  // leading and doubled blanks give no empty words.
  EXPECT_EQ(RequestWords(u"  #MENUNEW  #NAME(My (new) file) x"),
            (std::vector<std::string>{"#MENUNEW", "#NAME(My (new) file)", "x"}));
  EXPECT_TRUE(RequestWords(u"").empty());
}

// A window directory of its own, also the default one of this process and
// of the programs it starts.
class NoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zl-notice-XXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the directory, so pattern then
    // holds the path used.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old) saved_ = old;
    // Whether the variable existed is kept apart from its value, so TearDown can unset it rather
    // than set it to empty.
    hadRuntime_ = old != nullptr;
    ::setenv("XDG_RUNTIME_DIR", base_.c_str(), 1);
    // The directory is opened only after the variable points at the temporary directory, which is
    // what makes the default directory the test's own.
    auto dir = WindowDirectory::OpenDefault();
    ASSERT_TRUE(dir);
    dir_.emplace(*dir);
  }
  void TearDown() override {
    // Registered windows are released first, while their directory still exists.
    windows_.clear();
    if (hadRuntime_) {
      ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    fs::remove_all(base_);
  }
  RegisteredWindow* Add(const char16_t* cls, RegisteredWindow* parent = nullptr) {
    // Registers a window of the given class with an empty title, under parent if one is given; the
    // fixture owns it until TearDown.
    windows_.push_back(dir_->Register(cls, u"", true, parent ? parent->Id() : kNoWindow));
    return windows_.back().get();
  }
  std::vector<WindowId> Ids(std::initializer_list<RegisteredWindow*> windows) {
    std::vector<WindowId> ids;
    for (auto* w : windows) ids.push_back(w->Id());
    return ids;
  }

  fs::path base_;
  std::string saved_;
  bool hadRuntime_ = false;
  std::optional<WindowDirectory> dir_;
  std::vector<std::unique_ptr<RegisteredWindow>> windows_;
};

TEST_F(NoticeTest, ReachesExactClassesAtTheTopAndInTheTaskBar) {
  auto* a = Add(u"Zelmor");
  auto* lower = Add(u"zelmor");
  auto* cfg = Add(u"ZelmorCFG");
  Add(u"Zelmor", cfg);  // a child of another window: not looked at
  auto* bar = Add(u"HHTaskBar");
  auto* inBar = Add(u"Zelmor", bar);
  Add(u"ZELMOR", bar);
  Add(u"Zelmor ", bar);
  auto* d = Add(u"Zelmor");
  // Targets are windows whose class matches exactly and in case. Top-level windows come first,
  // with the one registered later first (d before a), followed by the matching children of the
  // task bar window. 'zelmor', 'ZELMOR', a class with a trailing blank and a child of any other
  // window are left out.
  EXPECT_EQ(NoticeTargets(*dir_), Ids({d, a, inBar}));
  (void)lower;
}

TEST_F(NoticeTest, FallsBackToTheWindowFoundByClass) {
  EXPECT_TRUE(NoticeTargets(*dir_).empty());
  auto* other = Add(u"Other");
  Add(u"Zelmor", other);
  EXPECT_TRUE(NoticeTargets(*dir_).empty());
  auto* lower = Add(u"ZELMOR");  // found by class as the platform finds it
  // With no exact match anywhere, the single window that the class lookup finds is used; here that
  // lookup finds 'ZELMOR'.
  EXPECT_EQ(NoticeTargets(*dir_), Ids({lower}));
}

TEST_F(NoticeTest, StopsAfterThirtyTwoWindows) {
  auto* bar = Add(u"HHTaskBar");
  for (int i = 0; i < 30; ++i) Add(u"Zelmor");
  std::vector<RegisteredWindow*> children;
  for (int i = 0; i < 5; ++i) children.push_back(Add(u"Zelmor", bar));
  auto targets = NoticeTargets(*dir_);
  // 30 top-level windows plus 5 task-bar children make 35 candidates, cut to kMostNoticeWindows,
  // which is 32.
  ASSERT_EQ(targets.size(), kMostNoticeWindows);
  // All 30 top-level windows first, then the two front-most children.
  EXPECT_EQ(targets[30], children[4]->Id());
  EXPECT_EQ(targets[31], children[3]->Id());
}

// Runs zelmorctl as a separate process; returns its exit code and output.
std::pair<int, std::string> RunCtl(const std::vector<std::string>& words) {
  // The child writes its standard output into the pipe and discards standard error; the parent
  // reads until end of file and then reaps the child.
  int out[2];
  // A failed pipe reports -1 with no output.
  if (::pipe(out) != 0) return {-1, {}};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 2);
    // argv[0] is the program path, and the list ends with the null pointer that execv needs.
    std::vector<char*> argv{const_cast<char*>(ZELMORCTL)};
    for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    ::execv(ZELMORCTL, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // -1 when the child did not exit normally; a failed exec shows up as exit code 127 from _exit.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST_F(NoticeTest, AnotherProcessNotifiesExactlyTheMenuProgramWindows) {
  auto* top = Add(u"Zelmor");
  auto* cfg = Add(u"ZelmorCFG");
  auto* lower = Add(u"zelmor");
  auto* bar = Add(u"HHTaskBar");
  auto* inBar = Add(u"Zelmor", bar);
  auto* otherInBar = Add(u"Clock", bar);
  auto* nested = Add(u"Zelmor", cfg);

  auto [rc, out] = RunCtl({"notify", "reload"});
  EXPECT_EQ(rc, 0);
  // The output is the count of windows notified: here 2, the top-level window and the one in the
  // task bar.
  EXPECT_EQ(out, "2\n");
  auto [rc2, out2] = RunCtl({"notify", "favourites"});
  EXPECT_EQ(rc2, 0);
  const std::vector<WindowMessage> both = {{kReloadNotice, 0, 0}, {kFavouritesNotice, 0, 0}};
  // Both targets received both notices in order, each with zero parameters.
  EXPECT_EQ(top->ReadMessages(), both);
  EXPECT_EQ(inBar->ReadMessages(), both);
  for (auto* w : {cfg, lower, bar, otherInBar, nested}) EXPECT_TRUE(w->ReadMessages().empty());

  // An unknown notice name makes the control program exit with code 2.
  EXPECT_EQ(RunCtl({"notify", "other"}).first, 2);
}

TEST_F(NoticeTest, AnEditorClosesTheWindowOpenedForItAlone) {
  auto* own = windows_.emplace_back(dir_->Register(u"Zelmor", EditorWindowTitle(41), true)).get();
  auto* users = Add(u"Zelmor");  // a menu program the user started
  auto* otherEditors = windows_.emplace_back(dir_->Register(u"Zelmor", EditorWindowTitle(4), true)).get();
  auto* otherClass = windows_.emplace_back(dir_->Register(u"ZelmorLive", EditorWindowTitle(41), true)).get();
  // Only the window with both the exact class and editor 41's title gets kCloseWindow. The window
  // the user started, another editor's window and the window of another class are left alone.
  EXPECT_TRUE(CloseEditorWindow(*dir_, 41));
  EXPECT_EQ(own->ReadMessages(), (std::vector<WindowMessage>{{kCloseWindow, 0, 0}}));
  for (auto* w : {users, otherEditors, otherClass}) EXPECT_TRUE(w->ReadMessages().empty());
  // No window carries editor 7's title, so the call reports false.
  EXPECT_FALSE(CloseEditorWindow(*dir_, 7));
}

TEST_F(NoticeTest, NoMenuProgramMeansNoNotice) {
  // The send returns the number of windows reached, which is 0 when no menu program window exists.
  EXPECT_EQ(SendReloadNotice(), 0u);
  auto* only = Add(u"Zelmor");
  EXPECT_EQ(SendFavouritesNotice(), 1u);
  EXPECT_EQ(only->ReadMessages(), (std::vector<WindowMessage>{{kFavouritesNotice, 0, 0}}));
}

// A stand-in menu program that records its arguments.
class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zl-preview-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    programs_ = pattern;
    SetCompanionFolder(programs_);
  }
  void TearDown() override {
    SetCompanionFolder({});
    fs::remove_all(programs_);
  }
  void InstallStandIn() {
    const fs::path record = programs_ / "args.txt";
    // The script writes each argument on its own line into a .part file and then renames it, so
    // args.txt only appears once it is complete.
    std::ofstream(programs_ / "zelmor") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                                        << record.string() << ".part\"\nmv \"" << record.string()
                                        << ".part\" \"" << record.string() << "\"\n";
    ::chmod((programs_ / "zelmor").c_str(), 0755);
  }
  std::string RecordedArgs() {
    // Polls up to 500 times at 10 ms, about five seconds, because the menu program is started
    // without waiting for it; gives empty text on timeout.
    for (int i = 0; i < 500; ++i) {
      if (auto bytes = ReadFileBytes(programs_ / "args.txt")) return *bytes;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }
  fs::path programs_;
};

TEST_F(PreviewTest, WritesThePreviewFileAndStartsTheMenuProgram) {
  InstallStandIn();
  test::TempDevice device;
  TemplateSet templates = ParseDefinitions("#cmd;Program;#NAME;Name;#PATH;Program:FILE\n");
  MenuList list(2);
  // The command line gives the parameters in path-then-name order; the written line below puts
  // them in template order.
  ApplyTemplate(list[0], u"#cmd #PATH(\\Windows\\a.exe) #NAME(A)", &templates[0]);
  list[0].values[0] = u"Changed";  // composed when written
  list[1].line = u"#raw line";
  ASSERT_TRUE(Preview(list));
  EXPECT_EQ(device.Read(u"\\Program Files\\Zelmor\\preview.tmp"),
            "#cmd  #NAME(Changed)  #PATH(\\Windows\\a.exe) \r\n#raw line\r\n");
  // The menu program receives the device root and the program folder first, then the two request
  // words, one argument each.
  EXPECT_EQ(RecordedArgs(), "--root\n" + device.Root().string() +
                                "\n--program-folder\n\\Program Files\\Zelmor\n#MENU(preview.tmp)\n#DISPLAY\n");
}

TEST_F(PreviewTest, APreviewForAnEditorSaysWhereItStandsAndWhoseItIs) {
  InstallStandIn();
  test::TempDevice device;
  MenuList list(1);
  list[0].line = u"#x";
  ASSERT_TRUE(Preview(list, EditorWindow{-20, 35, 4242}));
  // EditorWindow adds --at with the two numbers joined by a comma and --owner with the third, both
  // placed before the request words.
  EXPECT_EQ(RecordedArgs(), "--root\n" + device.Root().string() +
                                "\n--program-folder\n\\Program Files\\Zelmor\n--at\n-20,35\n--owner\n4242\n"
                                "#MENU(preview.tmp)\n#DISPLAY\n");
}

TEST_F(PreviewTest, AnEmptyMenuStartsNothingAndKeepsTheOldFile) {
  InstallStandIn();
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\preview.tmp", "old\r\n");
  MenuList empty;
  // An empty list fails before anything is written or started.
  EXPECT_FALSE(Preview(empty));
  EXPECT_EQ(device.Read(u"\\Program Files\\Zelmor\\preview.tmp"), "old\r\n");
  // The pause gives any started program time to write its record before the test checks that none
  // exists.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(programs_ / "args.txt"));
}

TEST_F(PreviewTest, WithoutTheMenuProgramTheFileIsStillWritten) {
  test::TempDevice device;
  MenuList list(1);
  list[0].line = u"#x";
  // No script is installed, so starting fails and Preview returns false, yet the preview file has
  // already been written.
  EXPECT_FALSE(Preview(list));
  EXPECT_EQ(device.Read(u"\\Program Files\\Zelmor\\preview.tmp"), "#x\r\n");
}

}  // namespace
}  // namespace zl::handoff
