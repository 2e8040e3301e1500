/*
 * Wraps parsed executable resources as an icon library. Open checks that the device path names a
 * regular file before parsing, and the constructor keeps only the icon group ids the chooser can
 * offer by number.
 */
#include "dialogs/icon_library.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "dialogs/icon_image.h"
#include "platform/device.h"
#include "platform/entry_ops.h"
#include "platform/text_ops.h"

namespace zl {

IconLibrary::IconLibrary(PeResources resources) : resources_(std::move(resources)) {
  ids_ = resources_.IconGroupIds();
  // Drops id 0 and every id from kIdLimit up; remove_if keeps the remaining ids in their order.
  ids_.erase(std::remove_if(ids_.begin(), ids_.end(), [](unsigned id) { return id == 0 || id >= kIdLimit; }),
             ids_.end());
}

std::optional<IconLibrary> IconLibrary::Open(TextView devicePath, PeFileError* error) {
  // Set first, so each early return below reports unreadable unless it is narrowed afterwards.
  if (error) *error = PeFileError::kUnreadable;
  if (devicePath.empty()) return std::nullopt;
  // The path is resolved once; a folder or a device is no library.
  const auto host = CurrentDevice().HostPath(devicePath);
  struct stat status {};
  if (!host || StatEntry(*host, status) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode)) {
    // A folder reports kNotRegular, while any other non-regular entry keeps kUnreadable.
    if (error && S_ISDIR(status.st_mode)) *error = PeFileError::kNotRegular;
    return std::nullopt;
  }
  auto resources = PeResources::FromFile(*host, error);
  if (!resources) return std::nullopt;
  return IconLibrary(std::move(*resources));
}

std::optional<IconLibrary> IconLibrary::FromBytes(std::vector<std::uint8_t> bytes) {
  auto resources = PeResources::Parse(std::move(bytes));
  if (!resources) return std::nullopt;
  return IconLibrary(std::move(*resources));
}

Text IconLibrary::DefaultLibraryPath() { return JoinDevicePath(ProgramFolder(), kDefaultLibraryName); }

std::optional<std::span<const std::uint8_t>> IconLibrary::ImageData(unsigned groupId, int size) const {
  const auto group = resources_.IconGroup(groupId);
  if (!group) return std::nullopt;
  // BestIconImage returns -1 only for a group with no entries, which gives nothing here.
  const int best = BestIconImage(*group, size);
  if (best < 0) return std::nullopt;
  return resources_.Icon((*group)[static_cast<std::size_t>(best)].iconId);
}

}  // namespace zl
