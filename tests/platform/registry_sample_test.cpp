// The sample device image: its registry store and Start Menu are what the
// pages and choosers show on a first start, so they must stay readable.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/files.h"

namespace zl {
namespace {

class SampleDevice : public ::testing::Test {
 protected:
  // The macro ZL_SAMPLE_DEVICE names the sample image root this Device opens.
  Device device{ZL_SAMPLE_DEVICE};
};

TEST_F(SampleDevice, StoreHoldsButtonsNewMenuColoursAndTheEditorKey) {
  const RegistryStore& store = device.Registry();
  // A parse fault in the sample store would undermine every check below, so it is checked first.
  ASSERT_FALSE(store.LastError());
  const auto buttons = store.SubKeys(Hive::LocalMachine, u"SOFTWARE\\Microsoft\\Shell\\Keys");
  // Exactly five button keys, each with string Name, Default and ResetCmd values and a non-empty
  // Name.
  ASSERT_EQ(buttons.size(), 5u);
  for (const auto& button : buttons) {
    const Text key = u"SOFTWARE\\Microsoft\\Shell\\Keys\\" + button;
    for (const char16_t* name : {u"Name", u"Default", u"ResetCmd"}) {
      auto v = store.Get(Hive::LocalMachine, key, name);
      ASSERT_TRUE(v && v->type == RegType::Sz) << ToUtf8(key) << " " << ToUtf8(name);
    }
    EXPECT_FALSE(store.Get(Hive::LocalMachine, key, u"Name")->text.empty());
  }
  // This key has a leading backslash, which the store treats the same as the spellings without
  // one.
  const Text newMenu = u"\\Software\\Microsoft\\Shell\\Extensions\\NewMenu";
  const auto entries = store.SubKeys(Hive::LocalMachine, newMenu);
  ASSERT_EQ(entries.size(), 7u);
  for (const auto& entry : entries) {
    // The empty name reads each entry's default value, which must be a non-empty string.
    auto v = store.Get(Hive::LocalMachine, newMenu + u"\\" + entry, u"");
    ASSERT_TRUE(v && v->type == RegType::Sz && !v->text.empty()) << ToUtf8(entry);
  }
  auto colour = store.Get(Hive::LocalMachine, u"SOFTWARE\\Microsoft\\Color", u"8");
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->type, RegType::Binary);
  // Colour 8 is a four-byte binary value.
  EXPECT_EQ(colour->bytes.size(), 4u);
  for (const char16_t* name : {u"twocol", u"startup", u"notask", u"simple", u"cfglang"}) {
    // The editor's settings live in the current user hive, each stored as a dword.
    auto v = store.Get(Hive::CurrentUser, u"SOFTWARE\\qv\\Zelmor", name);
    EXPECT_TRUE(v && v->type == RegType::Dword) << ToUtf8(name);
  }
}

TEST_F(SampleDevice, ShortcutsPointAtProgramsOnTheDevice) {
  const auto startMenu = *device.HostPath(Device::StartMenuFolder());
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(startMenu)) {
    if (!entry.is_regular_file()) continue;
    ++count;
    const std::string text = *ReadFileBytes(entry.path());
    // A shortcut holds a length, a #, then the command, and the length must equal the number of
    // bytes after the #.
    const auto hash = text.find('#');
    ASSERT_NE(hash, std::string::npos) << entry.path();
    EXPECT_EQ(std::stoul(text.substr(0, hash)), text.size() - hash - 1) << entry.path();
    std::string command = text.substr(hash + 1);
    // A quoted program ends at the next quote, an unquoted one at the first space.
    std::string program = command[0] == '"' ? command.substr(1, command.find('"', 1) - 1)
                                            : command.substr(0, command.find(' '));
    // FromAnsi turns the shortcut's bytes into device text before the lookup.
    EXPECT_EQ(device.FileKind(FromAnsi(program)), kFile) << program;
  }
  EXPECT_GE(count, 12);
  EXPECT_EQ(device.FileKind(Device::StartupFolder()), kFolder);
  // The Startup folder exists and is empty.
  EXPECT_TRUE(device.List(Device::StartupFolder()).empty());
}

}  // namespace
}  // namespace zl
