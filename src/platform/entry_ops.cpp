/*
 * Performs file-system operations on host paths without leaving each path's confining folder.
 * ConfinedPlace splits every path into that folder and the part below it, which is resolved
 * beneath the folder with ResolveBeneath or OpenBeneath. The system call then acts on the
 * resulting folder descriptor and last name. Functions return 0 or an errno value; kLeadsOutside
 * marks a move between different confining folders.
 */
#include "platform/entry_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include "platform/beneath.h"
#include "platform/files.h"

namespace zl {

namespace fs = std::filesystem;

namespace {

// The folder holding the entry and its name, beneath the entry's confining
// folder; the last component is taken as it stands (a link is not
// followed). Nothing, with `error` set, when that fails.
std::optional<BeneathEntry> Locate(const fs::path& path, int& error) {
  const auto [root, relative] = ConfinedPlace(path);
  auto entry = ResolveBeneath(root, relative, false);
  // Keeps errno when it is set, else reports ENOENT, so a failure is never read as 0.
  if (!entry) error = errno ? errno : ENOENT;
  return entry;
}

int Done(int result) { return result == 0 ? 0 : errno; }

}  // namespace

std::string FileErrorText(int error) {
  if (error == kLeadsOutside) return "leads outside the device root";
  return std::strerror(error);
}

int StatEntry(const fs::path& path, struct stat& status, bool followLink) {
  if (followLink) {
    // When following links, the entry is opened with O_PATH through OpenFile and its descriptor is
    // statted. Otherwise fstatat with AT_SYMLINK_NOFOLLOW reports a link itself, and an empty name
    // stands for the confining folder.
    UniqueFd fd(OpenFile(path, O_PATH));
    if (!fd) return errno;
    return Done(::fstat(fd.Get(), &status));
  }
  int error = 0;
  auto entry = Locate(path, error);
  if (!entry) return error;
  if (entry->name.empty()) return Done(::fstat(entry->folder.Get(), &status));
  return Done(::fstatat(entry->folder.Get(), entry->name.c_str(), &status, AT_SYMLINK_NOFOLLOW));
}

int AccessEntry(const fs::path& path, int mode) {
  const auto [root, relative] = ConfinedPlace(path);
  auto entry = ResolveBeneath(root, relative, true);
  if (!entry) return errno ? errno : ENOENT;
  const char* name = entry->name.empty() ? "." : entry->name.c_str();
  // Resolution has already followed any last link beneath the root; AT_SYMLINK_NOFOLLOW keeps
  // faccessat from following a link again at the final name.
  return Done(::faccessat(entry->folder.Get(), name, mode, AT_SYMLINK_NOFOLLOW));
}

int ListFolder(const fs::path& folder,
               const std::function<void(std::string_view name, const struct stat& status)>& each) {
  UniqueFd fd(OpenFile(folder, O_RDONLY | O_DIRECTORY));
  if (!fd) return errno;
  // A link is followed from the folder's place beneath the root, named by
  // the path it was opened by: should that path have been swapped since,
  // the walk still stays beneath the root.
  const auto [root, relative] = ConfinedPlace(folder);
  DIR* dir = ::fdopendir(fd.Get());
  if (!dir) return errno;
  // fdopendir now owns the descriptor, so it is released from fd and closed by closedir; dirFd
  // stays valid until then.
  const int dirFd = fd.Release();
  while (const dirent* d = ::readdir(dir)) {
    const char* name = d->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    struct stat st {};
    // Entries that cannot be statted are skipped. A link is reopened beneath the root, and one
    // that dangles or leads out is skipped too, so the callback sees the target's status.
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      UniqueFd target = OpenBeneath(root, relative / name, O_PATH);
      if (!target || ::fstat(target.Get(), &st) != 0) continue;
    }
    each(name, st);
  }
  ::closedir(dir);
  return 0;
}

int MakeFolder(const fs::path& folder, mode_t mode) {
  int error = 0;
  auto entry = Locate(folder, error);
  if (!entry) return error;
  // An empty name is the confining folder itself, which already exists.
  if (entry->name.empty()) return EEXIST;
  return Done(::mkdirat(entry->folder.Get(), entry->name.c_str(), mode));
}

int MakeFolders(const fs::path& folder, mode_t mode) {
  fs::path made;
  for (const auto& part : folder.lexically_normal()) {
    made /= part;
    if (part.empty() || part == "/") continue;
    const int error = MakeFolder(made, mode);
    // EEXIST is accepted only when the entry is a folder (a link is followed); a file in the way
    // gives ENOTDIR. Example: "/r/a/b" tries "/r", "/r/a" and "/r/a/b" in turn, skipping "/".
    if (error == EEXIST) {
      struct stat st {};
      if (StatEntry(made, st) != 0 || !S_ISDIR(st.st_mode)) return ENOTDIR;
    } else if (error != 0) {
      return error;
    }
  }
  return 0;
}

int MoveEntry(const fs::path& from, const fs::path& to, bool replace) {
  if (ConfinedPlace(from).first != ConfinedPlace(to).first) return kLeadsOutside;
  int error = 0;
  auto source = Locate(from, error);
  if (!source) return error;
  auto target = Locate(to, error);
  if (!target) return error;
  // Neither end may be a confining folder itself.
  if (source->name.empty() || target->name.empty()) return EBUSY;
  const int folderFrom = source->folder.Get();
  const int folderTo = target->folder.Get();
  const char* nameFrom = source->name.c_str();
  const char* nameTo = target->name.c_str();
  if (replace) return Done(::renameat(folderFrom, nameFrom, folderTo, nameTo));
  if (::renameat2(folderFrom, nameFrom, folderTo, nameTo, RENAME_NOREPLACE) == 0) return 0;
  // EINVAL or ENOSYS means the flag is not supported here; any other error is final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without the flag: a hard link cannot replace anything and
  // moves a file; a folder is checked just before it is renamed.
  struct stat st {};
  if (::fstatat(folderFrom, nameFrom, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) {
    // linkat fails with EEXIST when the target exists, so nothing is replaced; the source name is
    // removed only after the link succeeds.
    if (::linkat(folderFrom, nameFrom, folderTo, nameTo, 0) != 0) return errno;
    return Done(::unlinkat(folderFrom, nameFrom, 0));
  }
  if (::fstatat(folderTo, nameTo, &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return Done(::renameat(folderFrom, nameFrom, folderTo, nameTo));
}

int RemoveFile(const fs::path& file) {
  int error = 0;
  auto entry = Locate(file, error);
  if (!entry) return error;
  if (entry->name.empty()) return EISDIR;
  return Done(::unlinkat(entry->folder.Get(), entry->name.c_str(), 0));
}

int RemoveEmptyFolder(const fs::path& folder) {
  int error = 0;
  auto entry = Locate(folder, error);
  if (!entry) return error;
  // The confining folder itself is never removed, and a folder that still holds entries makes
  // unlinkat fail.
  if (entry->name.empty()) return EBUSY;
  return Done(::unlinkat(entry->folder.Get(), entry->name.c_str(), AT_REMOVEDIR));
}

}  // namespace zl
