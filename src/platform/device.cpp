/*
 * Maps device paths onto a host folder, the device root, and back, and reports the kinds and
 * listings of device entries. Each Device canonicalises its root once in the constructor, and
 * HostPath, DevicePath, FileKind and List all compare against that form. FileKind and List first
 * turn a device path into a host path through HostPath, then read the host through the confined
 * entry operations. The current device lives in one function-local slot; CurrentDevice fills it
 * lazily with the default root, and SetCurrentDevice replaces it.
 */
#include "platform/device.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/device_screen.h"
#include "platform/entry_ops.h"
#include "platform/files.h"

namespace zl {

namespace fs = std::filesystem;

namespace {

// Function-local static: the slot exists from first use, and CurrentDevice, SetCurrentDevice and
// HasCurrentDevice all share it.
std::unique_ptr<Device>& CurrentSlot() {
  static std::unique_ptr<Device> device;
  return device;
}

// Splits a device path into components, resolving "." and "..". Nothing when
// ".." would climb above the root or a component holds a NUL.
std::optional<std::vector<Text>> Components(TextView path) {
  std::vector<Text> parts;
  std::size_t i = 0;
  // The loop runs up to i == size so the text after the last separator is still taken; both "\"
  // and "/" separate. Example: "\A\.\..\B" gives "", "A", ".", ".." and "B"; the empty part and
  // "." are dropped and ".." removes "A", leaving ["B"], while "\.." gives nothing.
  while (i <= path.size()) {
    std::size_t end = i;
    while (end < path.size() && path[end] != u'\\' && path[end] != u'/') ++end;
    TextView part = path.substr(i, end - i);
    if (part.find(u'\0') != TextView::npos) return std::nullopt;
    if (part == u"..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.emplace_back(part);
    }
    i = end + 1;
  }
  return parts;
}

bool IsUnder(const fs::path& path, const fs::path& root) {
  auto rel = path.lexically_relative(root);
  // lexically_relative gives an empty path when the two cannot be related and a leading ".." when
  // path lies above or beside root; root itself gives "." and so counts as under.
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

Device::Device(fs::path root, Text programFolder)
    : root_(std::move(root)), programFolder_(std::move(programFolder)) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(root_, ec);
  if (!ec) root_ = canonical;
  while (!programFolder_.empty() && programFolder_.back() == u'\\') programFolder_.pop_back();
  // A new text rather than insert(0, ...): GCC 12 takes the inlined insert
  // at the front for a copy that may overlap itself (a false -Wrestrict).
  if (programFolder_.empty() || programFolder_.front() != u'\\') programFolder_ = u'\\' + programFolder_;
  // The root registered here is the canonical one, the same value the destructor removes, so root_
  // must not change afterwards; the registry store and screen metrics load only after it.
  AddConfiningFolder(root_);
  registry_ = std::make_unique<RegistryStore>(root_ / kRegistryFile);
  LoadDeviceScreen(*this);
}

Device::~Device() { RemoveConfiningFolder(root_); }

std::optional<fs::path> Device::HostPath(TextView devicePath) const {
  auto parts = Components(devicePath);
  if (!parts) return std::nullopt;
  fs::path host = root_;
  // Once a component has no match on the host, nothing below it can exist, so the remaining
  // components are appended as spelled without lookups.
  bool matching = true;
  for (const auto& part : *parts) {
    std::string name = ToUtf8(part);
    if (matching) {
      std::error_code ec;
      // symlink_status does not follow links, so an exact name that is a dangling link still
      // counts as found.
      if (fs::exists(fs::symlink_status(host / name, ec))) {
        host /= name;
        continue;
      }
      bool found = false;
      const Text wanted = LowerText(part);
      // Falls back to a case-insensitive scan in which the first entry, in listing order, whose
      // lowered name equals the lowered component wins. Example: "program files" finds a host
      // folder "Program Files".
      for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (LowerText(FromUtf8(candidate)) == wanted) {
          host /= candidate;
          found = true;
          break;
        }
      }
      if (found) continue;
      matching = false;
    }
    host /= name;
  }
  // A link anywhere on the way must not lead outside the root.
  std::error_code ec;
  // Links are resolved only for this check; the path returned keeps them as they stand.
  fs::path resolved = fs::weakly_canonical(host, ec);
  if (ec) return std::nullopt;
  if (resolved != root_ && !IsUnder(resolved, root_)) return std::nullopt;
  return host;
}

std::optional<Text> Device::DevicePath(const fs::path& host) const {
  std::error_code ec;
  fs::path absolute = fs::weakly_canonical(host, ec);
  if (ec) absolute = host.lexically_normal();
  if (absolute == root_) return Text(u"\\");
  if (!IsUnder(absolute, root_)) return std::nullopt;
  Text out;
  for (const auto& part : absolute.lexically_relative(root_)) {
    out += u'\\';
    out += FromUtf8(part.string());
  }
  return out;
}

int Device::FileKind(TextView devicePath) const {
  auto host = HostPath(devicePath);
  if (!host) return kNothing;
  struct stat st {};
  if (StatEntry(*host, st) != 0) return kNothing;
  if (S_ISREG(st.st_mode)) return kFile;
  if (!S_ISDIR(st.st_mode)) return kNothing;
  struct stat marker {};
  // Only a folder directly in the root can be a storage card, and only when the marker in it is a
  // regular file.
  if (host->parent_path() == root_ && StatEntry(*host / kStorageCardMarker, marker) == 0 &&
      S_ISREG(marker.st_mode)) {
    return kStorageCard;
  }
  return kFolder;
}

std::vector<DeviceEntry> Device::List(TextView deviceFolder) const {
  std::vector<DeviceEntry> entries;
  auto host = HostPath(deviceFolder);
  if (!host) return entries;
  const bool topLevel = *host == root_;
  // Straight from the folder's descriptor, opened beneath the root; each
  // entry's status comes from the listing (links followed beneath the root,
  // those that lead out of it left out).
  ListFolder(*host, [&](std::string_view name, const struct stat& st) {
    // Skipping names that start with "." also hides the marker and registry files; anything other
    // than folders and regular files is dropped.
    if (name.empty() || name.front() == '.') return;
    DeviceEntry e;
    e.folder = S_ISDIR(st.st_mode);
    if (!e.folder && !S_ISREG(st.st_mode)) return;
    e.name = FromUtf8(name);
    if (e.folder && topLevel) {
      struct stat marker {};
      e.storageCard = StatEntry(*host / name / kStorageCardMarker, marker) == 0 && S_ISREG(marker.st_mode);
    }
    // Read-only means no write bit for owner, group or others, not whether this process could
    // write.
    e.readOnly = (st.st_mode & 0222) == 0;
    e.size = e.folder ? 0 : static_cast<std::uint64_t>(st.st_size);
    e.modified = std::chrono::file_clock::from_sys(
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec))));
    entries.push_back(std::move(e));
  });
  return entries;
}

Device& CurrentDevice() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<Device>(DefaultDeviceRoot());
  return *slot;
}

void SetCurrentDevice(std::unique_ptr<Device> device) { CurrentSlot() = std::move(device); }

bool HasCurrentDevice() { return CurrentSlot() != nullptr; }

bool LooksLikeHostPath(std::string_view path) {
  return path.starts_with("/") || path.starts_with("./") || path.starts_with("../");
}

Text JoinDevicePath(TextView folder, TextView name) {
  Text out(folder);
  while (!out.empty() && out.back() == u'\\') out.pop_back();
  std::size_t start = 0;
  while (start < name.size() && name[start] == u'\\') ++start;
  out += u'\\';
  out += name.substr(start);
  return out;
}

fs::path DefaultDeviceRoot() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return fs::path(xdg) / "zelmor" / "device";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "zelmor" / "device";
}

bool SeedDeviceRoot(const fs::path& root, const fs::path& image) {
  std::error_code ec;
  // An existing root that holds anything is left untouched and counts as success.
  if (fs::exists(root, ec) && !fs::is_empty(root, ec)) return true;
  fs::create_directories(root, ec);
  if (ec) return false;
  fs::copy(image, root, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  return !ec;
}

}  // namespace zl
