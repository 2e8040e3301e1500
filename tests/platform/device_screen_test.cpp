/*
 * Checks that a device's screen description has fixed defaults when no settings exist, and that a
 * fresh Device reads each field from the LocalMachine screen key while keeping the default
 * wherever a stored value is unusable.
 */
#include "platform/device_screen.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zl {
namespace {

TEST(DeviceScreen, DefaultsWithoutSettings) {
  test::TempDevice device;
  const DeviceScreen& s = device.Dev().screen;
  EXPECT_EQ(s.width, 240);
  EXPECT_EQ(s.height, 320);
  EXPECT_EQ(s.dpi, 96);
  EXPECT_EQ(s.taskBarBottom, 26);
  EXPECT_EQ(s.platformMajorVersion, 5);
}

TEST(DeviceScreen, ComesFromTheStoreAndKeepsDefaultsForUnusableValues) {
  test::TempDevice device;
  RegistryStore& store = device.Dev().Registry();
  ASSERT_TRUE(store.Set(Hive::LocalMachine, kDeviceScreenKey, u"Width", RegValue::Dword(480)));
  // The name is spelled in lower case here and 640 still arrives, so value names match without
  // regard to case.
  ASSERT_TRUE(store.Set(Hive::LocalMachine, kDeviceScreenKey, u"height", RegValue::Dword(640)));
  ASSERT_TRUE(store.Set(Hive::LocalMachine, kDeviceScreenKey, u"Dpi", RegValue::Sz(u"192")));
  ASSERT_TRUE(store.Set(Hive::LocalMachine, kDeviceScreenKey, u"TaskBarBottom", RegValue::Dword(0xFFFFFFFF)));
  ASSERT_TRUE(store.Set(Hive::LocalMachine, kDeviceScreenKey, u"PlatformMajorVersion", RegValue::Dword(4)));
  // A new Device on the same root reads the values just stored.
  Device fresh(device.Root());
  EXPECT_EQ(fresh.screen.width, 480);
  EXPECT_EQ(fresh.screen.height, 640);
  // Dpi was stored as a string, not a dword, so it is not used and stays 96.
  EXPECT_EQ(fresh.screen.dpi, 96);
  // 0xFFFFFFFF is not taken for TaskBarBottom, which keeps 26.
  EXPECT_EQ(fresh.screen.taskBarBottom, 26);
  EXPECT_EQ(fresh.screen.platformMajorVersion, 4);
}

}  // namespace
}  // namespace zl
