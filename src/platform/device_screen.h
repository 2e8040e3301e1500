// The handheld's screen metrics as device settings in the registry store:
// HKEY_LOCAL_MACHINE\System\Zelmor Desktop\Screen, DWORD values Width,
// Height, Dpi, TaskBarBottom and PlatformMajorVersion. A value that is
// missing, not a DWORD or out of range keeps the default of DeviceScreen.
#pragma once

#include "platform/device.h"

namespace zl {

inline constexpr char16_t kDeviceScreenKey[] = u"System\\Zelmor Desktop\\Screen";

// Sets device.screen from the device's registry store. Called when a
// device is created; call again after the store changed.
void LoadDeviceScreen(Device& device);

}  // namespace zl
