/*
 * Tests RegistryStore, which keeps two hives of keys and typed values in one .reg text file at the
 * device root. The tests cover creating the file on the first write and names that ignore case but
 * keep their first spelling. They cover subkey order and deletion, and refusing to touch a file
 * the store cannot parse. They check that the file is left alone when a write fails or changes
 * nothing, and that changes by another store or process are picked up. Export of one key or of the
 * whole store, and ParseRootedKey, are checked last.
 */
#include "platform/registry_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "test_support.h"

namespace zl {
namespace {

constexpr char16_t kKey[] = u"SOFTWARE\\qv\\Zelmor";

std::string StoreBytes(const test::TempDevice& device) {
  // A missing file reads as <missing>, so a comparison shows it rather than failing on an empty
  // optional.
  return ReadFileBytes(device.Root() / ".registry.reg").value_or("<missing>");
}

TEST(RegistryStore, MissingFileIsEmptyAndTheFirstWriteCreatesIt) {
  test::TempDevice device;
  RegistryStore& store = device.Dev().Registry();
  EXPECT_FALSE(store.Get(Hive::CurrentUser, kKey, u"twocol"));
  EXPECT_FALSE(store.KeyExists(Hive::CurrentUser, kKey));
  // A missing file is not an error.
  EXPECT_FALSE(store.LastError());
  ASSERT_TRUE(store.Set(Hive::CurrentUser, kKey, u"twocol", RegValue::Dword(1)));
  EXPECT_EQ(*store.Get(Hive::CurrentUser, kKey, u"twocol"), RegValue::Dword(1));
  // The first write produces a version 5.00 header, a blank line, then the key and its dword, all
  // with CR LF endings.
  EXPECT_EQ(StoreBytes(device),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\qv\\Zelmor]\r\n\"twocol\"=dword:00000001\r\n");
}

TEST(RegistryStore, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  test::TempDevice device;
  RegistryStore& store = device.Dev().Registry();
  ASSERT_TRUE(store.Set(Hive::CurrentUser, u"\\SOFTWARE\\qv\\Zelmor", u"lastFDPath", RegValue::Sz(u"\\a")));
  // Spelled differently, this Set reaches the same key and value, and the stored name keeps
  // lastFDPath from the first Set.
  ASSERT_TRUE(store.Set(Hive::CurrentUser, u"Software\\QV\\zelmor", u"LASTFDPATH", RegValue::Sz(u"\\b")));
  EXPECT_EQ(store.ValueNames(Hive::CurrentUser, u"software\\qv\\ZELMOR"), std::vector<Text>{u"lastFDPath"});
  EXPECT_EQ(store.Get(Hive::CurrentUser, kKey, u"lastfdpath")->text, u"\\b");
  // SubKeys returns the first spelling, qv, not QV.
  EXPECT_EQ(store.SubKeys(Hive::CurrentUser, u"software"), std::vector<Text>{u"qv"});
  // The two hives are apart.
  EXPECT_FALSE(store.Get(Hive::LocalMachine, kKey, u"lastFDPath"));
}

TEST(RegistryStore, SubKeysKeepTheirOrderAndDeletingAKeyKeepsItsParent) {
  test::TempDevice device;
  RegistryStore& store = device.Dev().Registry();
  for (const char16_t* name : {u"Keys\\40C1", u"Keys\\40C5", u"Keys\\40C2"}) {
    ASSERT_TRUE(store.Set(Hive::LocalMachine, name, u"Name", RegValue::Sz(name)));
  }
  // Spelled 40c5, the key reaches the existing 40C5 and gains a subkey under it.
  ASSERT_TRUE(store.Set(Hive::LocalMachine, u"Keys\\40c5\\Deeper", u"x", RegValue::Dword(1)));
  // Keys come back in the order they were created, not sorted.
  EXPECT_EQ(store.SubKeys(Hive::LocalMachine, u"Keys"), (std::vector<Text>{u"40C1", u"40C5", u"40C2"}));
  ASSERT_TRUE(store.DeleteKey(Hive::LocalMachine, u"keys\\40C5"));
  // Deleting a key removes its subkeys too.
  EXPECT_FALSE(store.KeyExists(Hive::LocalMachine, u"Keys\\40C5\\Deeper"));
  EXPECT_EQ(store.SubKeys(Hive::LocalMachine, u"Keys"), (std::vector<Text>{u"40C1", u"40C2"}));
  ASSERT_TRUE(store.DeleteKey(Hive::LocalMachine, u"Keys\\40C1"));
  ASSERT_TRUE(store.DeleteKey(Hive::LocalMachine, u"Keys\\40C2"));
  // Deleting every child leaves the parent key in place.
  EXPECT_TRUE(store.KeyExists(Hive::LocalMachine, u"Keys"));
  // Deleting a value that does not exist returns false.
  EXPECT_TRUE(store.DeleteValue(Hive::LocalMachine, u"Keys", u"none") == false);
  // CreateKey on a key that already exists succeeds.
  EXPECT_TRUE(store.CreateKey(Hive::LocalMachine, u"Keys"));
}

TEST(RegistryStore, AFileItCannotParseIsReportedAndNeverOverwritten) {
  test::TempDevice device;
  // The fourth line holds hex:0q, which is not valid hex, and the fault reports that line.
  const std::string damaged = "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n\"b\"=hex:0q\r\n";
  device.Write(u"\\.registry.reg", damaged);
  RegistryStore& store = device.Dev().Registry();
  auto fault = store.LastError();
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->line, 4);
  // After a fault even the readable value a is not served.
  EXPECT_FALSE(store.Get(Hive::CurrentUser, u"K", u"a"));
  EXPECT_FALSE(store.Set(Hive::CurrentUser, u"K", u"c", RegValue::Dword(1)));
  EXPECT_FALSE(store.DeleteKey(Hive::CurrentUser, u"K"));
  // Neither the failed Set nor the failed DeleteKey rewrote the damaged file.
  EXPECT_EQ(StoreBytes(device), damaged);
  // Mended by hand, it works again.
  device.Write(u"\\.registry.reg", "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n");
  // The same store sees the rewritten file on its next call without being built again.
  EXPECT_FALSE(store.LastError());
  EXPECT_TRUE(store.Set(Hive::CurrentUser, u"K", u"c", RegValue::Dword(1)));
}

TEST(RegistryStore, AWriteFailureLeavesTheFileAlone) {
  test::TempDevice device;
  RegistryStore& store = device.Dev().Registry();
  ASSERT_TRUE(store.Set(Hive::CurrentUser, u"K", u"a", RegValue::Dword(1)));
  const std::string before = StoreBytes(device);
  EXPECT_EQ(store.Get(Hive::CurrentUser, u"K", u"a")->dword, 1u);  // the store now in memory
  ::chmod((device.Root() / ".registry.reg").c_str(), 0444);
  // The failed write changes neither the file nor what Get returns afterwards.
  EXPECT_FALSE(store.Set(Hive::CurrentUser, u"K", u"a", RegValue::Dword(2)));
  EXPECT_EQ(StoreBytes(device), before);
  EXPECT_EQ(store.Get(Hive::CurrentUser, u"K", u"a")->dword, 1u);
  // Names the file form cannot carry are refused, not mangled.
  ::chmod((device.Root() / ".registry.reg").c_str(), 0644);
  // A line feed in a value name, a NUL inside a key name, and a key component of 256 characters
  // are all refused.
  EXPECT_FALSE(store.Set(Hive::CurrentUser, u"K", u"a\nb", RegValue::Dword(1)));
  EXPECT_FALSE(store.Set(Hive::CurrentUser, Text(u"K\\x\0y", 5), u"a", RegValue::Dword(1)));
  EXPECT_FALSE(store.Set(Hive::CurrentUser, u"K\\" + Text(256, u'x'), u"a", RegValue::Dword(1)));
}

TEST(RegistryStore, ReadersSeeWhatAnotherWriterSaved) {
  test::TempDevice device;
  RegistryStore& mine = device.Dev().Registry();
  // A second store on the same file stands for another writer.
  RegistryStore other(device.Root() / ".registry.reg");
  ASSERT_TRUE(mine.Set(Hive::CurrentUser, u"K", u"v", RegValue::Sz(u"one")));
  EXPECT_EQ(other.Get(Hive::CurrentUser, u"K", u"v")->text, u"one");
  // An old file is kept in memory until the file changes.
  const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (device.Root() / ".registry.reg").c_str(), anHourAgo, 0), 0);
  EXPECT_EQ(other.Get(Hive::CurrentUser, u"K", u"v")->text, u"one");
  // Each of five writes in quick succession must be seen by the other store at once.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(mine.Set(Hive::CurrentUser, u"K", u"v", RegValue::Sz(u"tw" + Text(1, u'0' + i))));
    EXPECT_EQ(other.Get(Hive::CurrentUser, u"K", u"v")->text, u"tw" + Text(1, u'0' + i));
  }
}

TEST(RegistryStore, StoringTheValueAlreadyThereLeavesTheFileAsItIs) {
  test::TempDevice device;
  // Written by hand: another header, other spellings, no CR.
  const std::string byHand =
      "REGEDIT4\n[hkey_current_user\\K]\n\"Text\"=\"one\"\n\"Count\"=dword:00000002\n"
      "\"Bytes\"=hex:01,02\n";
  device.Write(u"\\.registry.reg", byHand);
  RegistryStore& store = device.Dev().Registry();
  struct Case {
    const char16_t* name;
    RegValue value;
  };
  // Each value matches what the file holds, though the key and names are in other case, so these
  // Sets change nothing.
  const Case same[] = {{u"Text", RegValue::Sz(u"one")},
                       {u"COUNT", RegValue::Dword(2)},
                       {u"bytes", RegValue::Binary({1, 2})}};
  for (const Case& c : same) {
    EXPECT_TRUE(store.Set(Hive::CurrentUser, u"k", c.name, c.value));
    // The hand-written header and LF endings stay exactly as they were.
    EXPECT_EQ(StoreBytes(device), byHand);
  }
  // Another value, or the same one under another type, is saved.
  EXPECT_TRUE(store.Set(Hive::CurrentUser, u"K", u"Count", RegValue::Sz(u"2")));
  EXPECT_NE(StoreBytes(device), byHand);
  EXPECT_EQ(store.Get(Hive::CurrentUser, u"K", u"Count")->text, u"2");
  // Rewriting the file keeps the untouched value Text.
  EXPECT_EQ(store.Get(Hive::CurrentUser, u"K", u"Text")->text, u"one");
}

TEST(RegistryStore, ExportsAKeyWithItsSubKeys) {
  test::TempDevice device;
  RegistryStore& store = device.Dev().Registry();
  ASSERT_TRUE(store.Set(Hive::LocalMachine, u"A\\B", u"x", RegValue::Binary({1, 2})));
  ASSERT_TRUE(store.Set(Hive::LocalMachine, u"A\\B\\C", u"", RegValue::Sz(u"d")));
  ASSERT_TRUE(store.Set(Hive::LocalMachine, u"Z", u"y", RegValue::Dword(3)));
  // Exporting a key includes its subkeys, writes the default value as @, and separates keys with a
  // blank line. The lookup ignores case, while the output keeps the stored spelling A\B.
  EXPECT_EQ(store.Export(std::make_pair(Hive::LocalMachine, Text(u"a\\b"))),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\A\\B]\r\n\"x\"=hex:01,02\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\A\\B\\C]\r\n@=\"d\"\r\n");
  // A missing key exports as an empty string, without even a header.
  EXPECT_EQ(store.Export(std::make_pair(Hive::LocalMachine, Text(u"nothing"))), "");
  // Export with no argument covers the whole store.
  EXPECT_NE(store.Export().find("[HKEY_LOCAL_MACHINE\\Z]\r\n\"y\"=dword:00000003"), std::string::npos);
}

TEST(RegistryStore, TwoProcessesWritingAtOnceLoseNothing) {
  test::TempDevice device;
  const auto file = device.Root() / ".registry.reg";
  constexpr int kEach = 40;
  // After fork both processes run the same loop, each with its own store object on one file and
  // its own 40 value names.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  const char16_t* who = child == 0 ? u"child" : u"parent";
  RegistryStore store(file);
  bool ok = true;
  for (int i = 0; i < kEach; ++i) {
    // ok comes last so every Set runs even after one fails.
    ok = store.Set(Hive::CurrentUser, u"Shared", who + FromUtf8(std::to_string(i)), RegValue::Dword(i)) && ok;
  }
  // _exit ends the child without running exit handlers, so only the parent reports test results.
  if (child == 0) ::_exit(ok ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(ok);
  RegistryStore reader(file);
  // A fresh reader must find all 80 names, so neither process overwrote the other's values.
  EXPECT_EQ(reader.ValueNames(Hive::CurrentUser, u"Shared").size(), 2u * kEach);
  for (const char16_t* name : {u"child", u"parent"}) {
    for (int i = 0; i < kEach; ++i) {
      auto v = reader.Get(Hive::CurrentUser, u"Shared", name + FromUtf8(std::to_string(i)));
      ASSERT_TRUE(v) << ToUtf8(name) << i;
      EXPECT_EQ(v->dword, static_cast<std::uint32_t>(i));
    }
  }
}

TEST(ParseRootedKey, SplitsTheTwoHives) {
  EXPECT_EQ(ParseRootedKey(u"HKEY_CURRENT_USER\\SOFTWARE\\qv"), std::make_pair(Hive::CurrentUser, Text(u"SOFTWARE\\qv")));
  EXPECT_EQ(ParseRootedKey(u"hkey_local_machine\\A"), std::make_pair(Hive::LocalMachine, Text(u"A")));
  // A hive name alone gives an empty key.
  EXPECT_EQ(ParseRootedKey(u"HKEY_LOCAL_MACHINE"), std::make_pair(Hive::LocalMachine, Text()));
  // Only the two hives are understood, so other roots and unrooted keys give nothing.
  EXPECT_FALSE(ParseRootedKey(u"HKEY_CLASSES_ROOT\\A"));
  EXPECT_FALSE(ParseRootedKey(u"SOFTWARE\\qv"));
}

}  // namespace
}  // namespace zl
