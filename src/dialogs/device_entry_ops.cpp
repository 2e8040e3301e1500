#include "dialogs/device_entry_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/device.h"

namespace zl {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& host) {
  struct stat st {};
  return ::lstat(host.c_str(), &st) == 0;
}

// The last component of a device path as it was written.
Text LastComponent(TextView path) {
  while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.remove_suffix(1);
  const auto slash = path.find_last_of(u"\\/");
  return Text(slash == TextView::npos ? path : path.substr(slash + 1));
}

// rename() that fails instead of replacing an existing target.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // File systems without the flag: a hard link cannot replace anything either,
  // but does not work for folders; check just before renaming those.
  if (Exists(to)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool CreateDeviceFolder(TextView devicePath) {
  Device& device = CurrentDevice();
  auto host = device.HostPath(devicePath);
  if (!host || Exists(*host)) return false;
  return ::mkdir(host->c_str(), 0777) == 0;
}

bool MoveDeviceEntry(TextView from, TextView to) {
  Device& device = CurrentDevice();
  auto source = device.HostPath(from);
  auto target = device.HostPath(to);
  if (!source || !target || !Exists(*source)) return false;
  if (Exists(*target)) {
    std::error_code ec;
    if (!fs::equivalent(*source, *target, ec) || ec) return false;
    // The same entry in another spelling: give it the new spelling.
    const fs::path respelled = target->parent_path() / ToUtf8(LastComponent(to));
    if (respelled == *source) return true;
    return ::rename(source->c_str(), respelled.c_str()) == 0;
  }
  if (*source == device.Root()) return false;
  return RenameNoReplace(*source, *target);
}

bool DeleteDeviceEntry(TextView devicePath) {
  Device& device = CurrentDevice();
  const int kind = device.FileKind(devicePath);
  auto host = device.HostPath(devicePath);
  if (!host) return false;
  if (kind == kFile) {
    struct stat st {};
    if (::stat(host->c_str(), &st) != 0 || (st.st_mode & 0222) == 0) return false;
    return ::unlink(host->c_str()) == 0;
  }
  if (kind == kFolder) return ::rmdir(host->c_str()) == 0;
  return false;
}

}  // namespace zl
