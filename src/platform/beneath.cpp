#include "platform/beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <deque>
#include <string_view>
#include <vector>

namespace zl {

namespace fs = std::filesystem;

namespace {

// Links followed in one resolution before giving up, as the kernel does.
constexpr int kMostLinks = 40;

std::atomic<bool> kernelAllowed{true};
std::atomic<bool> kernelMissing{false};

std::deque<std::string> Split(std::string_view path) {
  std::deque<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) parts.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::optional<std::string> ReadLink(int folder, const std::string& name) {
  std::string target(4096, '\0');
  const ssize_t n = ::readlinkat(folder, name.c_str(), target.data(), target.size());
  if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(n));
  return target;
}

// The part of an absolute link target below the root; nothing when it
// points elsewhere.
std::optional<std::string> BelowRoot(const std::string& root, const std::string& target) {
  if (root == "/") return target.substr(1);
  if (target == root) return std::string();
  if (target.size() > root.size() && target.compare(0, root.size(), root) == 0 && target[root.size()] == '/') {
    return target.substr(root.size() + 1);
  }
  return std::nullopt;
}

UniqueFd OpenRoot(const fs::path& root) {
  return UniqueFd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The folder `path` beneath the root, walked one component at a time: each
// opened with O_NOFOLLOW, each link read and its target walked in turn, ".."
// going back to the folder it was reached from, never above the root.
UniqueFd WalkFolder(int rootFd, const std::string& root, std::string_view path) {
  std::vector<UniqueFd> stack;
  stack.emplace_back(::openat(rootFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!stack.back()) return {};
  std::deque<std::string> todo = Split(path);
  int links = 0;
  while (!todo.empty()) {
    const std::string name = std::move(todo.front());
    todo.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      if (stack.size() == 1) {
        errno = EXDEV;
        return {};
      }
      stack.pop_back();
      continue;
    }
    UniqueFd next(::openat(stack.back().Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!next) return {};
    struct stat st {};
    if (::fstat(next.Get(), &st) != 0) return {};
    if (S_ISDIR(st.st_mode)) {
      stack.push_back(std::move(next));
      continue;
    }
    if (!S_ISLNK(st.st_mode)) {
      errno = ENOTDIR;
      return {};
    }
    if (++links > kMostLinks) {
      errno = ELOOP;
      return {};
    }
    // Read through the descriptor of the link itself: the name may have
    // been swapped since it was opened.
    auto target = ReadLink(next.Get(), "");
    if (!target || target->empty()) {
      errno = ENOENT;
      return {};
    }
    std::deque<std::string> parts;
    if ((*target)[0] == '/') {
      auto below = BelowRoot(root, *target);
      if (!below) {
        errno = EXDEV;
        return {};
      }
      stack.resize(1);
      parts = Split(*below);
    } else {
      parts = Split(*target);
    }
    todo.insert(todo.begin(), parts.begin(), parts.end());
  }
  return std::move(stack.back());
}

UniqueFd OpenFolder(int rootFd, const std::string& root, const std::string& path) {
  if (kernelAllowed && !kernelMissing) {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, rootFd, path.empty() ? "." : path.c_str(), &how, sizeof how);
    if (fd >= 0) return UniqueFd(static_cast<int>(fd));
    if (errno == ENOSYS) {
      kernelMissing = true;
    } else if (errno != EXDEV && errno != ELOOP && errno != EAGAIN) {
      return {};
    }
    // EXDEV: the path leaves the root, or an absolute link points back into
    // it, which only the walk follows.
  }
  return WalkFolder(rootFd, root, path);
}

}  // namespace

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

std::optional<BeneathEntry> ResolveBeneath(const fs::path& root, const fs::path& relative,
                                           bool followLastLink) {
  UniqueFd rootFd = OpenRoot(root);
  if (!rootFd) return std::nullopt;
  const std::string rootText = root.native();
  std::string path = relative.native();
  for (int links = 0; links <= kMostLinks; ++links) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name == "." || name == "..") {
      folder = path;
      name.clear();
    }
    UniqueFd folderFd = OpenFolder(rootFd.Get(), rootText, folder);
    if (!folderFd) return std::nullopt;
    struct stat st {};
    if (!followLastLink || name.empty() ||
        ::fstatat(folderFd.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
      return BeneathEntry{std::move(folderFd), std::move(name)};
    }
    auto target = ReadLink(folderFd.Get(), name);
    if (!target || target->empty()) return BeneathEntry{std::move(folderFd), std::move(name)};
    if ((*target)[0] == '/') {
      auto below = BelowRoot(rootText, *target);
      if (!below) {
        errno = EXDEV;
        return std::nullopt;
      }
      path = *below;
    } else {
      path = folder.empty() ? *target : folder + "/" + *target;
    }
  }
  errno = ELOOP;
  return std::nullopt;
}

UniqueFd OpenBeneath(const fs::path& root, const fs::path& relative, int flags, mode_t mode) {
  // A link swapped in between resolving and opening fails the open (ELOOP);
  // resolving again follows it, beneath the root or not at all.
  for (int attempt = 0; attempt < 8; ++attempt) {
    auto entry = ResolveBeneath(root, relative, true);
    if (!entry) return {};
    const char* name = entry->name.empty() ? "." : entry->name.c_str();
    UniqueFd fd(::openat(entry->folder.Get(), name, flags | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd || errno != ELOOP) return fd;
  }
  errno = ELOOP;
  return {};
}

void SetKernelBeneathResolution(bool allowed) { kernelAllowed = allowed; }

}  // namespace zl
