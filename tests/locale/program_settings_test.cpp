/*
 * Tests the registry helpers and the program switches built on them, each against a fresh
 * TempDevice whose registry is reached through CurrentDevice(). Values are written raw through the
 * store or through RegSetString and RegSetDword, then read back through RegGetDword, RegGetString,
 * ReadStartSwitches and ReadCfglang. Each check covers what the out parameter holds after success
 * and after failure. The autostart and append tests also check files the helpers leave on the
 * device.
 */
#include <gtest/gtest.h>

#include "locale/autostart.h"
#include "locale/program_settings.h"
#include "locale/registry_ops.h"
#include "platform/device.h"
#include "test_support.h"

namespace zl {
namespace {

// Reaches the registry of whichever device is current; each test creates a TempDevice before
// calling it.
RegistryStore& Store() { return CurrentDevice().Registry(); }

TEST(RegGetDword, SucceedsOnlyForADword) {
  test::TempDevice device;
  ASSERT_TRUE(Store().Set(kEditorHive, kEditorKey, u"dword", RegValue::Dword(7)));
  ASSERT_TRUE(Store().Set(kEditorHive, kEditorKey, u"text", RegValue::Sz(u"1")));
  ASSERT_TRUE(Store().Set(kEditorHive, kEditorKey, u"bytes", RegValue::Binary({1, 0, 0, 0})));
  // A Dword value of only 2 bytes, shorter than a 4-byte DWORD.
  ASSERT_TRUE(Store().Set(kEditorHive, kEditorKey, u"short", RegValue::Raw(RegType::Dword, {1, 0})));
  // keep selects whether a failed read leaves out as it was (55) or sets it to 0. "DWORD" finds
  // "dword", so value names match without regard to case, and binary data and the 2-byte dword are
  // refused like text.
  const struct {
    const char16_t* name;
    bool keep;
    bool ok;
    std::uint32_t out;
  } cases[] = {
      {u"dword", false, true, 7},   {u"DWORD", true, true, 7},    {u"missing", false, false, 0},
      {u"missing", true, false, 55}, {u"text", false, false, 0},  {u"text", true, false, 55},
      {u"bytes", false, false, 0},  {u"short", false, false, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t out = 55;
    EXPECT_EQ(RegGetDword(kEditorHive, kEditorKey, c.name, out, c.keep), c.ok) << ToUtf8(c.name);
    EXPECT_EQ(out, c.out) << ToUtf8(c.name) << " keep " << c.keep;
  }
  std::uint32_t out = 55;
  // A missing key also fails and, with keep false, zeroes out.
  EXPECT_FALSE(RegGetDword(kEditorHive, u"No\\Such\\Key", u"dword", out, false));
  EXPECT_EQ(out, 0u);
}

TEST(RegGetString, CutsAtTheCapacityAndRefusesValuesOverTheBuffer) {
  test::TempDevice device;
  const Text long300(300, u'x');
  ASSERT_EQ(RegSetString(kEditorHive, kEditorKey, u"long", long300), kRegOk);
  // 4047 characters and the terminator fill the 8096-byte buffer exactly.
  ASSERT_EQ(RegSetString(kEditorHive, kEditorKey, u"fits", Text(4047, u'f')), kRegOk);
  ASSERT_EQ(RegSetString(kEditorHive, kEditorKey, u"over", Text(4048, u'o')), kRegOk);
  ASSERT_EQ(RegSetDword(kEditorHive, kEditorKey, u"number", 3), kRegOk);

  Text out = u"before";
  // Capacity 260 counts the terminator, so 259 of the 300 characters come back and the call still
  // succeeds.
  EXPECT_TRUE(RegGetString(kEditorHive, kEditorKey, u"long", out, 260));
  EXPECT_EQ(out, Text(259, u'x'));
  EXPECT_TRUE(RegGetString(kEditorHive, kEditorKey, u"fits", out, 5000));
  EXPECT_EQ(out.size(), 4047u);
  out = u"before";
  // One character over the buffer fails outright and empties out, unlike a cut at the capacity.
  EXPECT_FALSE(RegGetString(kEditorHive, kEditorKey, u"over", out, 5000));
  EXPECT_EQ(out, u"");
  out = u"before";
  // With keep set, a value of the wrong type leaves out untouched.
  EXPECT_FALSE(RegGetString(kEditorHive, kEditorKey, u"number", out, 260, true));
  EXPECT_EQ(out, u"before");
}

// The platform's texts end at their first NUL, whether the store holds the
// text with its terminator or as bare data.
TEST(RegGetString, EndsAtTheFirstNul) {
  test::TempDevice device;
  const struct {
    const char* name;
    RegValue value;
  } cases[] = {
      {"text", RegValue::Sz(Text(u"A\0B", 3))},
      {"data without terminator", RegValue::Raw(RegType::Sz, {0x41, 0, 0, 0, 0x42, 0})},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Store().Set(kEditorHive, kEditorKey, u"nul", c.value));
    Text out;
    EXPECT_TRUE(RegGetString(kEditorHive, kEditorKey, u"nul", out, 260)) << c.name;
    EXPECT_EQ(out, u"A") << c.name;
  }
}

TEST(RegSetString, StoresTheCharactersAndOneTerminator) {
  test::TempDevice device;
  // The value is written as "lastfile" and read back as "LastFile".
  ASSERT_EQ(RegSetString(kEditorHive, u"Software\\qv\\zelmor", u"lastfile", u"\\My Documents\\a.zcf"), kRegOk);
  auto value = Store().Get(kEditorHive, kEditorKey, u"LastFile");
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, RegValue::Sz(u"\\My Documents\\a.zcf"));
  // 19 UTF-16 characters plus one terminator at 2 bytes each: 40 bytes.
  EXPECT_EQ(value->DataSize(), 2u * (19 + 1));
}

TEST(RegSetDword, ReportsWhyAWriteFailed) {
  test::TempDevice device;
  // A newline in the value name and a 300-character key are both refused as invalid names.
  EXPECT_EQ(RegSetDword(kEditorHive, kEditorKey, u"bad\nname", 1), kRegInvalidName);
  EXPECT_EQ(RegSetDword(kEditorHive, Text(300, u'k'), u"x", 1), kRegInvalidName);
  // An unparseable store file makes the write fail as damaged and is left byte for byte as it was.
  device.Write(u"\\.registry.reg", "not a registry file");
  EXPECT_EQ(RegSetDword(kEditorHive, kEditorKey, kTwocolValue, 1), kRegDamagedStore);
  EXPECT_EQ(device.Read(u"\\.registry.reg"), "not a registry file");
}

TEST(ProgramSwitches, ReadAsZeroWithoutTheEditorKey) {
  test::TempDevice device;
  // Preset to 1 so that reading must clear them; a value stored under another key is not read.
  Switches() = {1, 1, 1, 1};
  ASSERT_EQ(RegSetDword(kEditorHive, u"SOFTWARE\\qv\\Other", kNotaskValue, 1), kRegOk);
  ReadStartSwitches();
  EXPECT_EQ(Switches().twocol + Switches().startup + Switches().notask + Switches().simple, 0u);
  EXPECT_EQ(ReadCfglang(), 0u);
}

TEST(ProgramSwitches, ReadTheirDwordsAndStoreTheHeldValues) {
  test::TempDevice device;
  // A string where a dword is expected reads as 0.
  ASSERT_EQ(RegSetString(kEditorHive, kEditorKey, kTwocolValue, u"1"), kRegOk);  // wrong type
  ASSERT_EQ(RegSetDword(kEditorHive, kEditorKey, kNotaskValue, 1), kRegOk);
  ASSERT_EQ(RegSetDword(kEditorHive, kEditorKey, kSimpleValue, 2), kRegOk);
  ASSERT_EQ(StoreCfglang(0x0407), kRegOk);
  ReadStartSwitches();
  EXPECT_EQ(Switches().twocol, 0u);
  EXPECT_EQ(Switches().startup, 0u);
  EXPECT_EQ(Switches().notask, 1u);
  EXPECT_EQ(Switches().simple, 2u);
  EXPECT_EQ(ReadCfglang(), 0x0407u);

  Switches().twocol = 1;
  Switches().notask = 0;
  Switches().simple = 1;
  ASSERT_EQ(StoreTwocol(), kRegOk);
  ASSERT_EQ(StoreNotask(), kRegOk);
  ASSERT_EQ(StoreSimple(), kRegOk);
  // Clearing the switches before reading again shows the three Store calls persisted the held
  // values.
  Switches() = {};
  ReadStartSwitches();
  EXPECT_EQ(Switches().twocol, 1u);
  EXPECT_EQ(Switches().notask, 0u);
  EXPECT_EQ(Switches().simple, 1u);
}

TEST(ApplyAutostart, OnTwiceLeavesOneShortcutAndOffDeletesIt) {
  test::TempDevice device;
  const Text shortcut = u"\\Windows\\StartUp\\zelmor.lnk";
  EXPECT_EQ(AutostartShortcutPath(), shortcut);
  Switches().startup = 1;
  ASSERT_EQ(ApplyAutostart(), kRegOk);  // the startup folder is created
  ASSERT_EQ(ApplyAutostart(), kRegOk);
  // After two calls the file holds a single shortcut text.
  EXPECT_EQ(device.Read(shortcut), "1#\\windows\\zururade.exe #STARTUP");
  std::uint32_t stored = 0;
  EXPECT_TRUE(RegGetDword(kEditorHive, kEditorKey, kStartupValue, stored));
  EXPECT_EQ(stored, 1u);

  Switches().startup = 0;
  ASSERT_EQ(ApplyAutostart(), kRegOk);
  // Turning the switch off removes the shortcut and stores 0.
  EXPECT_EQ(device.Dev().FileKind(shortcut), kNothing);
  EXPECT_TRUE(RegGetDword(kEditorHive, kEditorKey, kStartupValue, stored));
  EXPECT_EQ(stored, 0u);
}

TEST(ApplyAutostart, StoresTheSwitchWhenTheShortcutCannotBeWritten) {
  test::TempDevice device;
  // A file occupies the startup folder's path, so the shortcut cannot be written, yet
  // ApplyAutostart returns kRegOk and the switch is stored.
  device.Write(u"\\Windows\\StartUp", "a file where the folder should be");
  Switches().startup = 1;
  EXPECT_EQ(ApplyAutostart(), kRegOk);
  std::uint32_t stored = 0;
  EXPECT_TRUE(RegGetDword(kEditorHive, kEditorKey, kStartupValue, stored));
  EXPECT_EQ(stored, 1u);
}

TEST(AppendToFile, AppendsEightBitTextInTextMode) {
  test::TempDevice device;
  // A missing folder gives 0.
  EXPECT_EQ(AppendToFile(u"\\My Documents\\log.txt", u"x"), 0u);  // no such folder
  device.Write(u"\\Temp\\log.txt", "old\r\n");
  // The path is found regardless of case. The result 6 counts the input characters, while the file
  // gains 7 bytes because "\n" becomes "\r\n" and each of the two non-ASCII characters becomes a
  // single byte.
  EXPECT_EQ(AppendToFile(u"\\temp\\LOG.TXT", u"\u00fcber\n\u20ac"), 6u);
  EXPECT_EQ(device.Read(u"\\Temp\\log.txt"), "old\r\n\xFC" "ber\r\n\x80");
  // A file that does not exist yet is created.
  EXPECT_EQ(AppendToFile(u"\\Temp\\new.txt", u"1#x"), 3u);
  EXPECT_EQ(device.Read(u"\\Temp\\new.txt"), "1#x");
}

}  // namespace
}  // namespace zl
