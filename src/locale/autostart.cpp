#include "locale/autostart.h"

#include <filesystem>

#include "locale/program_settings.h"
#include "locale/registry_ops.h"
#include "platform/device.h"

namespace zl {

namespace fs = std::filesystem;

Text AutostartShortcutPath() { return JoinDevicePath(Device::StartupFolder(), kAutostartShortcutName); }

int ApplyAutostart() {
  Device& device = CurrentDevice();
  std::error_code ec;
  if (auto folder = device.HostPath(Device::StartupFolder())) fs::create_directories(*folder, ec);
  const Text shortcut = AutostartShortcutPath();
  if (auto host = device.HostPath(shortcut)) {
    // Only a file (or a link) is removed; a folder of that name stays.
    const auto status = fs::symlink_status(*host, ec);
    if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(*host, ec);
  }
  if (Switches().startup != 0) AppendToFile(shortcut, kAutostartShortcutText);
  return StoreStartup();
}

}  // namespace zl
