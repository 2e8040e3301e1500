// Operations on folder entries (status, listing, new folder, move, removal),
// each resolved beneath the path's confining folder at the moment of use, as
// reads and writes are (platform/files.h, platform/beneath.h): the folder
// that holds the entry is opened beneath the root's descriptor and the
// operation addresses the entry relative to it (fstatat, fdopendir, mkdirat,
// renameat2, unlinkat). A link swapped in while an operation runs makes it
// fail or act inside the root, never outside.
//
// Each operation returns 0 when done, else the error number that says why;
// kLeadsOutside when the path (or a link on it) leads out of its confining
// folder. FileErrorText says it in words.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace zl {

// The confining folder that holds `file` ("/" when none holds it; see
// AddConfiningFolder in platform/files.h) and the path of `file` below it.
std::pair<std::filesystem::path, std::filesystem::path> ConfinedPlace(const std::filesystem::path& file);

// The error of a path that leads out of its confining folder (the kernel's
// own answer to such a resolution).
inline constexpr int kLeadsOutside = EXDEV;

// The reason for an error number: "leads outside the device root" for
// kLeadsOutside, the system's text for the others.
std::string FileErrorText(int error);

// Status of an entry; with `followLink`, a link is followed (beneath the
// root) to what it leads to.
int StatEntry(const std::filesystem::path& path, struct stat& status, bool followLink = true);

// Whether the process may use an entry as `mode` says (R_OK, W_OK, X_OK,
// F_OK), links followed beneath the root.
int AccessEntry(const std::filesystem::path& path, int mode);

// Calls `each` with the name and status of every entry of `folder` (links
// followed beneath the root; links that lead out of it, or nowhere, are left
// out), "." and ".." excepted.
int ListFolder(const std::filesystem::path& folder,
               const std::function<void(std::string_view name, const struct stat& status)>& each);

// Creates one folder; EEXIST when anything of that name exists.
int MakeFolder(const std::filesystem::path& folder, mode_t mode = 0777);
// Creates a folder and the folders above it that are missing.
int MakeFolders(const std::filesystem::path& folder, mode_t mode = 0777);

// Renames an entry. Never replaces an existing one (EEXIST), unless
// `replace` is set. Both paths must have the same confining folder.
int MoveEntry(const std::filesystem::path& from, const std::filesystem::path& to, bool replace = false);

// Removes a file (a link itself, not what it leads to); EISDIR for a folder.
int RemoveFile(const std::filesystem::path& file);
// Removes an empty folder; ENOTEMPTY for one that holds anything.
int RemoveEmptyFolder(const std::filesystem::path& folder);

}  // namespace zl
