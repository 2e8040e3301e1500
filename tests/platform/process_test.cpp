/*
 * Tests starting and finding programs. Each test gets a fresh folder from mkdtemp and writes small
 * shell scripts into it. It then checks that StartProcess passes arguments unchanged and fails on
 * missing or non-executable files. It also checks that companion programs are found only in the
 * folder given to SetCompanionFolder and that programs are found on the PATH.
 */
#include "platform/process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/files.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zl-process-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // Clearing the companion folder keeps later tests from looking in this folder once it is
    // deleted.
    SetCompanionFolder({});
    fs::remove_all(dir_);
  }
  fs::path Script(const std::string& name, const std::string& body) {
    fs::path p = dir_ / name;
    // A shebang line and mode 0755 let the script be started directly.
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), 0755);
    return p;
  }
  // Waits a little for a file that a started program writes.
  std::string WaitFor(const fs::path& file) {
    // Polls up to 500 times at 10 ms, about five seconds, and takes the content only once it ends
    // with a line feed.
    for (int i = 0; i < 500; ++i) {
      if (auto bytes = ReadFileBytes(file); bytes && !bytes->empty() && bytes->back() == '\n') return *bytes;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }
  fs::path dir_;
};

TEST_F(ProcessTest, PassesEveryArgumentAsItIsWithoutAShell) {
  fs::path out = dir_ / "out.txt";
  // The script writes the bracketed arguments to a temporary file, moves it to out.txt, then
  // appends the line feed that WaitFor waits for.
  fs::path program = Script("show", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" +
                                        (dir_ / "tmp").string() + "\"\nmv \"" + (dir_ / "tmp").string() +
                                        "\" \"" + out.string() + "\"; echo >> \"" + out.string() + "\"\n");
  // Shell metacharacters, a $ variable and an empty argument must all arrive exactly as given.
  ASSERT_TRUE(StartProcess(program, {"#MENU(preview.tmp)", "#DISPLAY", "a b; rm -rf x", "$HOME", ""}));
  EXPECT_EQ(WaitFor(out), "[#MENU(preview.tmp)][#DISPLAY][a b; rm -rf x][$HOME][]\n");
}

TEST_F(ProcessTest, ReportsAProgramThatCannotRun) {
  EXPECT_FALSE(StartProcess(dir_ / "missing", {}));
  std::ofstream(dir_ / "plain") << "not a program";
  // A file that is not executable also fails.
  EXPECT_FALSE(StartProcess(dir_ / "plain", {}));
}

TEST_F(ProcessTest, FindsCompanionProgramsInTheirFolderOnly) {
  SetCompanionFolder(dir_);
  Script("zelmor", "exit 0\n");
  std::ofstream(dir_ / "notexec") << "x";
  EXPECT_EQ(FindCompanionProgram("zelmor"), dir_ / "zelmor");
  EXPECT_FALSE(FindCompanionProgram("notexec"));
  EXPECT_FALSE(FindCompanionProgram("missing"));
  // A relative name reaching outside the folder is refused.
  EXPECT_FALSE(FindCompanionProgram("../zelmor"));
  // ExecutableFolder is the folder of the running test binary, as /proc/self/exe reports it.
  EXPECT_EQ(ExecutableFolder(), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST_F(ProcessTest, FindsProgramsOnThePath) {
  EXPECT_TRUE(FindProgramOnPath("sh"));
  EXPECT_FALSE(FindProgramOnPath("no-such-program-anywhere"));
  // An absolute path comes back as it is.
  EXPECT_EQ(FindProgramOnPath("/bin/sh"), fs::path("/bin/sh"));
}

}  // namespace
}  // namespace zl
