/*
 * Tests the shell's file commands against a temporary device: appending the configuration or
 * shortcut extension, finding an existing configuration file, storing the default configuration in
 * the registry store, writing shortcut files and starting a text editor. The editor tests share a
 * fixture that writes a recorder shell script beside the device root, then saves VISUAL and
 * restores it after each test. The script stands in for the editor, and Recorded waits for the
 * arguments it wrote.
 */
#include "shell/file_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "locale/registry_ops.h"
#include "platform/files.h"
#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

TEST(WithExtension, AppendsUnlessTheExtensionStandsAnywhere) {
  struct Case {
    const char16_t* typed;
    const char16_t* stored;
  };
  const Case cases[] = {
      {u"\\a\\new", u"\\a\\new.zcf"},
      {u"\\a\\NEW.ZCF", u"\\a\\NEW.ZCF"},
      {u"\\a\\x.Zcf", u"\\a\\x.Zcf"},
      {u"\\a\\old.zcf.bak", u"\\a\\old.zcf.bak"},
      {u"\\a.zcf\\name", u"\\a.zcf\\name"},  // anywhere, even in a folder name
      {u"\\a\\zcf", u"\\a\\zcf.zcf"},
  };
  // The extension is kept when it stands anywhere in the path, in any case, and appended
  // otherwise: "\a\zcf" has no dot, so it becomes "\a\zcf.zcf".
  for (const Case& c : cases) EXPECT_EQ(WithExtension(c.typed, kConfigurationExtension), c.stored);
  EXPECT_EQ(WithExtension(u"short", kShortcutExtension), u"short.lnk");
  EXPECT_EQ(WithExtension(u"x.LNK", kShortcutExtension), u"x.LNK");
  // A path keeps to its capacity of 259 characters.
  EXPECT_EQ(WithExtension(Text(258, u'a'), kConfigurationExtension).size(), 259u);
}

TEST(ExistingConfigurationFile, ThePathItselfThenTheProgramFolder) {
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\zelmor.zcf", "x");
  device.Write(u"\\elsewhere\\a.zcf", "x");
  // A folder with a configuration name in the program folder checks that only files are found
  // there.
  fs::create_directories(device.Root() / "Program Files" / "Zelmor" / "folder.zcf");
  EXPECT_EQ(ExistingConfigurationFile(u"\\elsewhere\\a.zcf"), Text(u"\\elsewhere\\a.zcf"));
  // A bare name that does not exist as given is looked for in the program folder.
  EXPECT_EQ(ExistingConfigurationFile(u"zelmor.zcf"), Text(u"\\Program Files\\Zelmor\\zelmor.zcf"));
  // The file is stored in lower case, yet the typed case comes back, so the lookup ignores case.
  EXPECT_EQ(ExistingConfigurationFile(u"ZELMOR.ZCF"), Text(u"\\Program Files\\Zelmor\\ZELMOR.ZCF"));
  EXPECT_FALSE(ExistingConfigurationFile(u"missing.zcf"));
  EXPECT_FALSE(ExistingConfigurationFile(u"folder.zcf"));  // a folder is no file
  EXPECT_FALSE(ExistingConfigurationFile(u"\"zelmor.zcf\""));  // quotes stay part of the name
}

TEST(DefaultConfiguration, StoresTheConfigFormOrTheEmptyText) {
  test::TempDevice device;
  Text value;
  ASSERT_TRUE(StoreDefaultConfiguration(u"\\Program Files\\Zelmor\\b.zcf"));
  ASSERT_TRUE(RegGetString(Hive::CurrentUser, u"SOFTWARE\\QV\\ZELMOR", u"cmdline", value, 300));
  EXPECT_EQ(value, u"#config(\\Program Files\\Zelmor\\b.zcf)");
  ASSERT_TRUE(StoreDefaultConfiguration(u""));
  // Key and value names are read here in another case than the one they were checked with above.
  RegGetString(Hive::CurrentUser, u"Software\\qv\\zelmor", u"CmdLine", value, 300);
  EXPECT_EQ(value, u"#config()");
  ASSERT_TRUE(StoreStandardConfiguration());
  EXPECT_TRUE(RegGetString(Hive::CurrentUser, u"Software\\qv\\zelmor", u"CmdLine", value, 300));
  EXPECT_EQ(value, u"");
}

TEST(DefaultConfiguration, ADamagedStoreIsLeftWhole) {
  test::TempDevice device;
  const std::string damaged = "not a registry export\n[HKEY_CURRENT_USER\\x\n";
  // The registry store is this file at the device root; a damaged one makes both stores fail and
  // keeps its bytes.
  std::ofstream(device.Root() / ".registry.reg", std::ios::binary) << damaged;
  EXPECT_FALSE(StoreDefaultConfiguration(u"\\a.zcf"));
  EXPECT_FALSE(StoreStandardConfiguration());
  EXPECT_EQ(ReadFileBytes(device.Root() / ".registry.reg"), damaged);
}

TEST(ShortcutFile, HoldsExactlyTheFormWithoutALineEnd) {
  test::TempDevice device;
  device.Write(u"\\Windows\\tasks.lnk", "old content that is longer\r\n");
  ASSERT_TRUE(WriteShortcutFile(u"\\Windows\\tasks.lnk", u"#TASKS"));
  // "1#" comes before the form, the longer old content is fully replaced, and no line end follows.
  EXPECT_EQ(device.Read(u"\\Windows\\tasks.lnk"), "1##TASKS");
  ASSERT_TRUE(WriteShortcutFile(u"\\Windows\\m\xfc.lnk", u"\\Windows\\calc.exe \xe4"));
  // Characters above ASCII are written as single Windows-1252 bytes.
  EXPECT_EQ(device.Read(u"\\Windows\\m\xfc.lnk"), "1#\\Windows\\calc.exe \xe4");  // Windows-1252
  // A path that climbs above the device root is refused.
  EXPECT_FALSE(WriteShortcutFile(u"\\..\\outside.lnk", u"#TASKS"));
  // A read-only shortcut file is not replaced.
  const fs::path locked = device.Write(u"\\Windows\\locked.lnk", "1#old");
  fs::permissions(locked, fs::perms::owner_read);
  EXPECT_FALSE(WriteShortcutFile(u"\\Windows\\locked.lnk", u"#TASKS"));
  EXPECT_EQ(device.Read(u"\\Windows\\locked.lnk"), "1#old");
}

TEST(TextEditorCommand, VisualSplitAtBlanksElseXdgOpen) {
  // An empty VISUAL falls back to xdg-open with the host path as its one argument.
  EXPECT_EQ(TextEditorCommand("", "/r/a b.zcf"), (std::vector<std::string>{"xdg-open", "/r/a b.zcf"}));
  EXPECT_EQ(TextEditorCommand("  gedit   --new-window ", "/f"),
            (std::vector<std::string>{"gedit", "--new-window", "/f"}));
  // Nothing a shell would read is read: quotes and $ stay as they are.
  EXPECT_EQ(TextEditorCommand("ed 'a b' $HOME;x", "/f"),
            (std::vector<std::string>{"ed", "'a", "b'", "$HOME;x", "/f"}));
}

// The editor is started as a process with an argument vector: a recorder
// script stands for it and writes its arguments, one a line.
class StartTextEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script sits beside the device root, not inside it, and takes its name from the root so
    // separate devices never share it.
    script_ = device_.Root().parent_path() / (device_.Root().filename().string() + "-editor.sh");
    record_ = script_.string() + ".out";
    const std::string record = record_.string();
    // The record is written to a temporary name and then moved, so Recorded, which waits only for
    // the file to exist, never reads it half written.
    std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << record << ".tmp'\nmv '"
                           << record << ".tmp' '" << record << "'\n";
    fs::permissions(script_, fs::perms::owner_all);
    const char* visual = std::getenv("VISUAL");
    if (visual) savedVisual_ = visual;
    // Whether VISUAL was set is kept apart from its value, so TearDown can restore it or unset it.
    hadVisual_ = visual != nullptr;
  }
  void TearDown() override {
    if (hadVisual_) {
      ::setenv("VISUAL", savedVisual_.c_str(), 1);
    } else {
      ::unsetenv("VISUAL");
    }
    fs::remove(script_);
    fs::remove(record_);
  }
  std::optional<std::string> Recorded() {
    // The editor starts in its own process, so this waits up to 200 × 25 ms = 5 s for the record.
    for (int i = 0; i < 200 && !fs::exists(record_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return ReadFileBytes(record_);
  }

  test::TempDevice device_;
  fs::path script_;
  fs::path record_;
  std::string savedVisual_;
  bool hadVisual_ = false;
};

TEST_F(StartTextEditorTest, RunsVisualWithTheHostFile) {
  const fs::path host = device_.Write(u"\\Program Files\\Zelmor\\zelmor.zcf", "x");
  ::setenv("VISUAL", (script_.string() + " --flag $HOME").c_str(), 1);
  // The device path is given in lower case, and the editor gets the host path of the stored file.
  ASSERT_TRUE(StartTextEditor(u"\\program files\\zelmor\\zelmor.zcf"));
  EXPECT_EQ(Recorded(), "--flag\n$HOME\n" + host.string() + "\n");
}

TEST_F(StartTextEditorTest, XdgOpenWhenVisualIsUnset) {
  const fs::path host = device_.Write(u"\\a.zcf", "x");
  const fs::path bin = script_.parent_path() / (script_.filename().string() + "-bin");
  fs::create_directories(bin);
  fs::copy_file(script_, bin / "xdg-open");
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  ::unsetenv("VISUAL");
  const bool started = StartTextEditor(u"\\a.zcf");
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(started);
  EXPECT_EQ(Recorded(), host.string() + "\n");
  fs::remove_all(bin);
}

TEST_F(StartTextEditorTest, AnEditorThatCannotStartLeavesOneLineOnStandardError) {
  device_.Write(u"\\a.zcf", "x");
  ::setenv("VISUAL", "/no/such/editor -x", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(StartTextEditor(u"\\a.zcf"));
  const std::string said = testing::internal::GetCapturedStderr();
  // Exactly one line reaches standard error, and it names the editor.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
  EXPECT_NE(said.find("/no/such/editor"), std::string::npos);
}

}  // namespace
}  // namespace zl
