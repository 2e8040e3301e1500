/*
 * Fills the device's screen metrics from DWORD values in its registry store. Each table row names
 * a value, the member it sets and its accepted range, and each value is checked on its own.
 */
#include "platform/device_screen.h"

namespace zl {
namespace {

struct ScreenValue {
  const char16_t* name;
  int DeviceScreen::*field;
  int min;
  int max;
};

constexpr ScreenValue kScreenValues[] = {
    {u"Width", &DeviceScreen::width, 1, 65535},
    {u"Height", &DeviceScreen::height, 1, 65535},
    {u"Dpi", &DeviceScreen::dpi, 1, 65535},
    {u"TaskBarBottom", &DeviceScreen::taskBarBottom, 0, 65535},
    {u"PlatformMajorVersion", &DeviceScreen::platformMajorVersion, 0, 65535},
};

}  // namespace

void LoadDeviceScreen(Device& device) {
  DeviceScreen screen;
  for (const auto& entry : kScreenValues) {
    auto value = device.Registry().Get(Hive::LocalMachine, kDeviceScreenKey, entry.name);
    if (!value || value->type != RegType::Dword || value->raw) continue;
    if (value->dword < static_cast<std::uint32_t>(entry.min) || value->dword > static_cast<std::uint32_t>(entry.max)) continue;
    screen.*entry.field = static_cast<int>(value->dword);
  }
  // The whole struct is replaced from fresh defaults, so a value removed from the store reverts to
  // its default on the next load.
  device.screen = screen;
}

}  // namespace zl
