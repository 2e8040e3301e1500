/*
 * Decides which host folder becomes the current device and creates that device. A root given by
 * the caller must already be a folder and is never seeded; the default root is filled from the
 * sample image beside the program when it is missing or empty. Failures come back as messages, and
 * no device is set in that case.
 */
#include "platform/device_setup.h"

#include <memory>

#include "platform/device.h"

namespace zl {

namespace fs = std::filesystem;

std::optional<fs::path> SampleDeviceImage(const fs::path& programDir) {
  // The build-tree place is tried before the installed one; the first that is a folder is returned
  // canonicalised.
  for (const fs::path& candidate : {programDir / "data" / "device", programDir / ".." / "share" / "zlmcfg" / "device"}) {
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
  }
  return std::nullopt;
}

fs::path RunningProgramDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, the current working folder is used instead.
  return ec ? fs::current_path(ec) : exe.parent_path();
}

std::optional<std::string> SetUpCurrentDevice(const std::optional<fs::path>& root,
                                              const std::optional<Text>& programFolder,
                                              const fs::path& programDir) {
  fs::path used;
  std::error_code ec;
  if (root) {
    used = *root;
    if (!fs::exists(used, ec)) return "the device root " + used.string() + " does not exist";
    if (!fs::is_directory(used, ec)) return "the device root " + used.string() + " is not a folder";
  } else {
    used = DefaultDeviceRoot();
    // A failing exists check counts as missing, so seeding is attempted.
    if (!fs::exists(used, ec) || fs::is_empty(used, ec)) {
      const auto image = SampleDeviceImage(programDir);
      if (!image) {
        return "the device root " + used.string() +
               " is empty and the sample device image is missing beside the program; name a root with --root";
      }
      if (!SeedDeviceRoot(used, *image)) {
        return "cannot fill the device root " + used.string() + " from " + image->string();
      }
    }
  }
  SetCurrentDevice(programFolder ? std::make_unique<Device>(used, *programFolder) : std::make_unique<Device>(used));
  return std::nullopt;
}

}  // namespace zl
