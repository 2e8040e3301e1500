// The names of the platform's "New" menu as the New-menu chooser lists them.
#include "menus/new_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "locale/registry_ops.h"
#include "test_support.h"

namespace zl {
namespace {

// Builds the registry path of one subkey under kNewMenuKey.
Text Sub(const Text& name) { return Text(kNewMenuKey) + u"\\" + name; }

// Names come from each subkey's default string value, in enumeration order. {A} has no default,
// {C} holds a number, {D} holds an empty string and {G} has no values at all, so all four are
// skipped.
TEST(NewMenuTest, DefaultValuesInEnumerationOrderSkippingOddOnes) {
  test::TempDevice device;
  EXPECT_TRUE(NewMenuNames().empty());  // no key at all
  auto& registry = CurrentDevice().Registry();
  RegSetString(Hive::LocalMachine, Sub(u"{B}"), u"", u"Note");
  RegSetString(Hive::LocalMachine, Sub(u"{A}"), u"Other", u"no default value");
  RegSetDword(Hive::LocalMachine, Sub(u"{C}"), u"", 5);  // not text
  RegSetString(Hive::LocalMachine, Sub(u"{D}"), u"", u"");
  RegSetString(Hive::LocalMachine, Sub(u"{E}"), u"", Text(300, u'w'));
  RegSetString(Hive::LocalMachine, Sub(u"{F}"), u"", u"Q&A");
  registry.CreateKey(Hive::LocalMachine, Sub(u"{G}"));
  const auto names = NewMenuNames();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], u"Note");
  // The 300-character default comes back cut to 259 characters.
  EXPECT_EQ(names[1], Text(259, u'w'));
  EXPECT_EQ(names[2], u"Q&A");
}

// The registry is loaded from a .reg file at the device root. A thousand subkeys all come back,
// from "Item 0" to "Item 999".
TEST(NewMenuTest, AThousandSubKeysGiveAThousandNames) {
  test::TempDevice device;
  std::string reg = "Windows Registry Editor Version 5.00\r\n\r\n";
  for (int i = 0; i < 1000; ++i) {
    reg += "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shell\\Extensions\\NewMenu\\k" +
           std::to_string(i) + "]\r\n@=\"Item " + std::to_string(i) + "\"\r\n\r\n";
  }
  device.Write(u"\\.registry.reg", reg);
  const auto names = NewMenuNames();
  ASSERT_EQ(names.size(), 1000u);
  EXPECT_EQ(names.front(), u"Item 0");
  EXPECT_EQ(names.back(), u"Item 999");
}

TEST(NewMenuTest, TheSampleDeviceOffersItsSevenNames) {
  test::TempDevice device;
  // Replaces the temporary device's registry with the sample device's registry, so the names
  // listed are the sample's.
  std::filesystem::copy_file(std::filesystem::path(ZL_SAMPLE_DEVICE) / ".registry.reg",
                             device.Root() / ".registry.reg",
                             std::filesystem::copy_options::overwrite_existing);
  const auto names = NewMenuNames();
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names.front(), u"Appointment");
  EXPECT_EQ(names.back(), u"Word Document");
}

}  // namespace
}  // namespace zl
