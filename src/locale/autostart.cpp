#include "locale/autostart.h"

#include <sys/stat.h>

#include "locale/program_settings.h"
#include "locale/registry_ops.h"
#include "platform/device.h"
#include "platform/entry_ops.h"

namespace zl {

Text AutostartShortcutPath() { return JoinDevicePath(Device::StartupFolder(), kAutostartShortcutName); }

int ApplyAutostart() {
  Device& device = CurrentDevice();
  if (auto folder = device.HostPath(Device::StartupFolder())) MakeFolders(*folder);
  const Text shortcut = AutostartShortcutPath();
  if (auto host = device.HostPath(shortcut)) {
    // Only a file (or a link) is removed; a folder of that name stays.
    struct stat st {};
    if (StatEntry(*host, st, false) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) RemoveFile(*host);
  }
  if (Switches().startup != 0) AppendToFile(shortcut, kAutostartShortcutText);
  return StoreStartup();
}

}  // namespace zl
