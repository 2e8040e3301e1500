/*
 * Maps each device path to a host path through the current device before touching the file system,
 * failing with kLeadsOutside when there is none. Moves refuse the device root and never overwrite
 * another entry; deletes choose by the kind the device reports.
 */
#include "dialogs/device_entry_ops.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/device.h"
#include "platform/entry_ops.h"

namespace zl {

namespace fs = std::filesystem;

namespace {

// The last component of a device path as it was written.
Text LastComponent(TextView path) {
  while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.remove_suffix(1);
  // Trailing separators were dropped first, so "\a\Foo\" gives "Foo".
  const auto slash = path.find_last_of(u"\\/");
  return Text(slash == TextView::npos ? path : path.substr(slash + 1));
}

// The host path of a device path, or why there is none.
int Host(TextView devicePath, std::optional<fs::path>& host) {
  host = CurrentDevice().HostPath(devicePath);
  return host ? 0 : kLeadsOutside;
}

}  // namespace

EntryResult CreateDeviceFolder(TextView devicePath) {
  std::optional<fs::path> host;
  if (int error = Host(devicePath, host)) return {error};
  return {MakeFolder(*host)};
}

EntryResult MoveDeviceEntry(TextView from, TextView to) {
  std::optional<fs::path> source, target;
  if (int error = Host(from, source)) return {error};
  if (int error = Host(to, target)) return {error};
  // The device root itself is never moved.
  if (*source == CurrentDevice().Root()) return {EBUSY};
  struct stat sourceStatus {}, targetStatus {};
  if (int error = StatEntry(*source, sourceStatus, false)) return {error};
  // An existing target is accepted only when it is the same file-system entry as the source,
  // matched by device and inode.
  if (StatEntry(*target, targetStatus, false) == 0) {
    if (sourceStatus.st_dev != targetStatus.st_dev || sourceStatus.st_ino != targetStatus.st_ino) {
      return {EEXIST};
    }
    // The same entry in another spelling: give it the new spelling.
    const fs::path respelled = target->parent_path() / ToUtf8(LastComponent(to));
    // Identical host paths mean nothing to change, so success is returned without a move.
    if (respelled == *source) return {};
    return {MoveEntry(*source, respelled)};
  }
  return {MoveEntry(*source, *target)};
}

EntryResult DeleteDeviceEntry(TextView devicePath) {
  std::optional<fs::path> host;
  if (int error = Host(devicePath, host)) return {error};
  const int kind = CurrentDevice().FileKind(devicePath);
  if (kind == kFile) {
    struct stat st {};
    if (int error = StatEntry(*host, st)) return {error};
    // No write bit for anyone counts as read-only.
    if ((st.st_mode & 0222) == 0) return {EACCES};
    return {RemoveFile(*host)};
  }
  if (kind == kFolder) return {RemoveEmptyFolder(*host)};
  if (kind == kStorageCard) return {EACCES};
  // Any other kind passes on a stat error, else is refused with EINVAL.
  struct stat st {};
  if (int error = StatEntry(*host, st)) return {error};
  return {EINVAL};
}

}  // namespace zl
