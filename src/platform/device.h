// The handheld's file system carried onto a host folder (the device root).
// Every file the editor reads or writes is addressed by a device path such
// as "\Program Files\Zelmor\main.zmm"; this layer maps it to a host path
// under the root, matching each component without regard to case, and never
// lets a path leave the root.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"
#include "platform/text.h"

namespace zl {

// Result of FileKind.
enum FileKindValue : int { kNothing = 0, kFile = 1, kFolder = 2, kStorageCard = 3 };

// The handheld's screen, for the position presets; loaded from the registry
// store when the device is created (platform/device_screen.h).
struct DeviceScreen {
  int width = 240;
  int height = 320;
  int dpi = 96;
  int taskBarBottom = 26;
  int platformMajorVersion = 5;
};

// One entry of a device folder listing.
struct DeviceEntry {
  Text name;
  bool folder = false;
  bool storageCard = false;
  bool readOnly = false;
  std::uint64_t size = 0;
  std::filesystem::file_time_type modified{};
};

class Device {
 public:
  static constexpr char16_t kDefaultProgramFolder[] = u"\\Program Files\\Zelmor";
  static constexpr char kStorageCardMarker[] = ".storagecard";
  static constexpr char kRegistryFile[] = ".registry.reg";

  // The root confines every file access below it (platform/files.h) for the
  // lifetime of the device.
  explicit Device(std::filesystem::path root, Text programFolder = kDefaultProgramFolder);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // Host path for a device path. Components are matched without regard to
  // case; components that do not exist keep their spelling. A path without a
  // leading "\" counts from the root. Nothing when the path would leave the
  // root ("..", or a link that points outside it).
  std::optional<std::filesystem::path> HostPath(TextView devicePath) const;
  // Device path ("\..." with backslashes) of a host path under the root.
  std::optional<Text> DevicePath(const std::filesystem::path& host) const;

  // 0 nothing, 1 file, 2 folder, 3 storage card (a top-level folder holding
  // the marker file).
  int FileKind(TextView devicePath) const;
  // Entries of a device folder, names starting with "." left out; empty when
  // the folder cannot be read.
  std::vector<DeviceEntry> List(TextView deviceFolder) const;

  // "\Program Files\Zelmor" unless chosen otherwise; no trailing backslash.
  Text ProgramFolder() const { return programFolder_; }
  // The editor's own executable: program folder + "\zlmcfg.exe".
  Text ProgramPath() const { return programFolder_ + u"\\zlmcfg.exe"; }
  static Text StartMenuFolder() { return u"\\Windows\\Start Menu"; }
  static Text StartupFolder() { return u"\\Windows\\StartUp"; }
  static Text WindowsFolder() { return u"\\Windows"; }

  RegistryStore& Registry() { return *registry_; }
  const RegistryStore& Registry() const { return *registry_; }

  DeviceScreen screen;

 private:
  std::filesystem::path root_;
  Text programFolder_;
  std::unique_ptr<RegistryStore> registry_;
};

// The device the process works on. Programs set it once at start; tests set
// their own temporary device.
Device& CurrentDevice();
void SetCurrentDevice(std::unique_ptr<Device> device);
bool HasCurrentDevice();

// The rule for paths given on a command line: one that begins with "/",
// "./" or "../" is a host path; anything else is a device path.
bool LooksLikeHostPath(std::string_view path);

// Joins a device folder and a name with exactly one "\" between them.
Text JoinDevicePath(TextView folder, TextView name);

// The default device root: $XDG_DATA_HOME/zelmor/device, or
// ~/.local/share/zelmor/device.
std::filesystem::path DefaultDeviceRoot();
// Fills an empty or missing root with a copy of the sample device image.
// Returns false when the root cannot be created or the copy fails.
bool SeedDeviceRoot(const std::filesystem::path& root, const std::filesystem::path& image);

}  // namespace zl
