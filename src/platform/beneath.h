// Opening paths beneath a folder without ever leaving it, at the moment of
// use: every component is resolved relative to the folder's descriptor, and
// a link is followed only while it stays beneath the folder. The kernel does
// the walk where it can (openat2 with RESOLVE_BENEATH); otherwise, and for
// absolute links that point back inside, the walk goes component by
// component with openat and O_NOFOLLOW, reading each link itself. A link
// swapped in while a path is in use can make an open fail, never lead out.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace zl {

// Owns one descriptor.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// Where a path beneath a root ends: the folder that holds its last component
// (an O_PATH descriptor) and that component's name, empty for the root
// itself. With `followLastLink`, a last component that is a link is followed
// (again beneath the root) until it names no link; without, the name is
// returned as it stands.
struct BeneathEntry {
  UniqueFd folder;
  std::string name;
};

// `root` is an absolute folder without links in it (the trusted part);
// `relative` is the path below it, "/" separated. Nothing when the path
// leaves the root, a folder on the way is missing or not a folder, or links
// nest too deep; errno says why.
std::optional<BeneathEntry> ResolveBeneath(const std::filesystem::path& root,
                                           const std::filesystem::path& relative, bool followLastLink);

// Opens `relative` beneath `root` with `flags` (O_CLOEXEC is added; links
// followed as by ResolveBeneath with followLastLink). An invalid descriptor,
// with errno set, when that fails.
UniqueFd OpenBeneath(const std::filesystem::path& root, const std::filesystem::path& relative,
                     int flags, mode_t mode = 0);

// Whether the kernel's beneath resolution may be used (it is by default,
// where the kernel has it); false makes every resolution take the
// component walk.
void SetKernelBeneathResolution(bool allowed);

}  // namespace zl
