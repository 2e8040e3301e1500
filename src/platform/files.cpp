/*
 * Keeps a process-wide, mutex-guarded multiset of confining folders and maps each path to the
 * deepest one holding it, so that opens and saves go through OpenBeneath or ResolveBeneath
 * relative to that folder. Reads take a descriptor from OpenFile and accept it only as a regular
 * file. A save resolves the target's folder, removes unlocked temporaries and creates a locked
 * temporary under a lock on that folder, streams the content into it, then renames it over the
 * target. Text helpers sit on top: line splitting and CRLF conversion for 8-bit text, and UTF-16
 * written through the streaming save.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "platform/beneath.h"
#include "platform/entry_ops.h"

namespace zl {

namespace fs = std::filesystem;

namespace {

std::mutex& FoldersMutex() {
  static std::mutex mutex;
  return mutex;
}

// A multiset, so a folder added twice stays confining until it is removed twice.
std::multiset<fs::path>& ConfiningFolders() {
  static std::multiset<fs::path> folders;
  return folders;
}

// Compares component by component, so "/dev/rootx/a" is not below "/dev/root" because "rootx"
// differs from "root"; every absolute path is below "/".
bool Below(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the trailing separator of "/dir/"
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

}  // namespace

// The deepest confining folder holding the path counts.
std::pair<fs::path, fs::path> ConfinedPlace(const fs::path& file) {
  std::error_code ec;
  // Normalised so that forms such as "a/../b" compare by their real components.
  const fs::path absolute = fs::absolute(file, ec).lexically_normal();
  fs::path best = "/";
  {
    std::lock_guard lock(FoldersMutex());
    for (const auto& folder : ConfiningFolders()) {
      // Depth is the component count: "/r" and "/r/sub" both hold "/r/sub/x", and "/r/sub" (three
      // components) beats "/r" (two).
      if (Below(absolute, folder) && std::distance(folder.begin(), folder.end()) >
                                         std::distance(best.begin(), best.end())) {
        best = folder;
      }
    }
  }
  return {best, absolute.lexically_relative(best)};
}

namespace {

// The temporary files of one target: ".NAME.tmp" and digits.
bool IsTemporaryOf(std::string_view entry, std::string_view prefix) {
  // At least one character must follow the prefix and all must be digits: ".a.tmp0042" matches
  // prefix ".a.tmp", while ".a.tmp" alone and ".a.tmpx" do not.
  if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix) return false;
  return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Removes the target's temporary files that no save holds any more. `folder`
// is open for reading and locked by the caller.
void RemoveStaleTemporaries(int folder, const std::string& prefix) {
  // fdopendir owns the descriptor it is given and closedir closes it, so a duplicate is passed and
  // `folder` stays open; a failed dup makes fdopendir fail as well.
  DIR* dir = ::fdopendir(::dup(folder));
  if (!dir) return;
  // Names are gathered first and removed only after the listing is closed, so no removal changes
  // the stream being read.
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsTemporaryOf(entry->d_name, prefix)) stale.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const auto& name : stale) {
    // O_NOFOLLOW skips a link of that name and O_NONBLOCK keeps a FIFO from blocking; a lock taken
    // at once means no save holds the file, and it ends when `fd` closes after the unlink.
    UniqueFd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) ::unlinkat(folder, name.c_str(), 0);
  }
}

void Lock(int fd) {
  // Retries only after EINTR; any other failure returns without the lock.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

}  // namespace

void AddConfiningFolder(const fs::path& folder) {
  std::lock_guard lock(FoldersMutex());
  ConfiningFolders().insert(folder.lexically_normal());
}

void RemoveConfiningFolder(const fs::path& folder) {
  std::lock_guard lock(FoldersMutex());
  auto& folders = ConfiningFolders();
  // Erases a single copy, matching one AddConfiningFolder call; a folder never added is ignored.
  if (auto it = folders.find(folder.lexically_normal()); it != folders.end()) folders.erase(it);
}

int OpenFile(const fs::path& file, int flags, mode_t mode) {
  const auto [folder, relative] = ConfinedPlace(file);
  // Release hands the descriptor to the caller, who must close it.
  return OpenBeneath(folder, relative, flags, mode).Release();
}

std::optional<std::string> ReadFileBytes(const fs::path& file, std::size_t limit) {
  UniqueFd fd(OpenFile(file, O_RDONLY | O_NONBLOCK));
  if (!fd) return std::nullopt;
  struct stat st {};
  // A folder or device may open but is refused here.
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Read in one go at the size the file has now, then on until its end in
  // case it grew meanwhile.
  std::string data;
  // One byte past the expected size lets the read that reports the end follow at once: size 10,
  // limit 100 gives 11 bytes, 10 are read, the next read returns 0.
  data.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), limit) + 1);
  std::size_t used = 0;
  while (true) {
    if (used == data.size()) {
      // A full buffer of limit + 1 bytes proves the file passed `limit`, so a file of exactly
      // `limit` bytes is still read.
      if (data.size() > limit) return std::nullopt;
      data.resize(std::min(data.size() * 2, limit + 1));
    }
    const ssize_t n = ::read(fd.Get(), data.data() + used, data.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  data.resize(used);
  return data;
}

bool ReadFileLines(const fs::path& file, const std::function<void(std::string_view)>& lines, std::size_t limit,
                   const std::function<void(std::uintmax_t)>& opened) {
  UniqueFd fd(OpenFile(file, O_RDONLY | O_NONBLOCK));
  struct stat st {};
  if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Checked on the size at open, and again below on the bytes actually read in case the file grew.
  if (static_cast<std::uintmax_t>(st.st_size) > limit) return false;
  if (opened) opened(static_cast<std::uintmax_t>(st.st_size));
  constexpr std::size_t kPart = 256u << 10;
  // The part read and the start of a line it ends within: `used` bytes.
  std::size_t capacity = kPart;
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t used = 0;
  std::size_t total = 0;
  while (true) {
    // Keeps room for a whole part after the carried partial line; a line longer than a part grows
    // the buffer by one part per read.
    if (capacity - used < kPart) {
      capacity = used + kPart;
      auto larger = std::make_unique_for_overwrite<char[]>(capacity);
      std::memcpy(larger.get(), buffer.get(), used);
      buffer = std::move(larger);
    }
    const ssize_t n = ::read(fd.Get(), buffer.get() + used, kPart);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    // Only the part just read can hold the new last line feed.
    const std::string_view fresh(buffer.get() + used, static_cast<std::size_t>(n));
    used += static_cast<std::size_t>(n);
    total += static_cast<std::size_t>(n);
    if (total > limit) return false;
    const std::size_t lastEnd = fresh.rfind('\n');
    if (lastEnd == std::string_view::npos) continue;
    // With 3 carried bytes and a fresh part "x\nyz", lastEnd is 1 and whole is 3 + 1 + 1 = 5; the
    // 2 bytes after it move to the front.
    const std::size_t whole = static_cast<std::size_t>(fresh.data() - buffer.get()) + lastEnd + 1;
    // The view points into the reused buffer and holds only during the call.
    lines(std::string_view(buffer.get(), whole));
    std::memmove(buffer.get(), buffer.get() + whole, used - whole);
    used -= whole;
  }
  if (used > 0) lines(std::string_view(buffer.get(), used));
  return true;
}

bool WriteFileAtomic(const fs::path& file, std::string_view bytes, FileFlush flush) {
  return WriteFileAtomicInParts(file, [bytes](const FilePartWriter& write) { return write(bytes); }, flush);
}

bool WriteFileAtomicInParts(const fs::path& file, const std::function<bool(const FilePartWriter& write)>& produce,
                            FileFlush flush) {
  const auto [root, relative] = ConfinedPlace(file);
  auto target = ResolveBeneath(root, relative, true);
  if (!target) return false;
  // An empty name leaves no entry to replace, so it is refused as a folder.
  if (target->name.empty()) {
    errno = EISDIR;
    return false;
  }
  const int folder = target->folder.Get();
  const std::string& name = target->name;
  struct stat st {};
  // Examined without following a link, so the checks below apply to the entry at `name` itself.
  const bool exists = ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists) {
    // Anything but a regular file, a FIFO or device as well, gets EISDIR.
    if (!S_ISREG(st.st_mode)) {
      errno = EISDIR;
      return false;
    }
    // The read-only attribute: no write bit at all (root would pass access()).
    if ((st.st_mode & 0222) == 0) {
      errno = EACCES;
      return false;
    }
    // faccessat also applies the owner, group and other bits for this process, leaving errno set
    // when it refuses.
    if (::faccessat(folder, name.c_str(), W_OK, 0) != 0) return false;
  }
  const std::string prefix = "." + name + ".tmp";
  std::random_device rd;
  std::string temp;
  UniqueFd out;
  {
    // The folder lock orders stale removal against creating and locking a temporary, so no
    // temporary is seen unlocked in between; if the folder cannot be opened, both go on without
    // it.
    UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing) {
      Lock(listing.Get());
      RemoveStaleTemporaries(listing.Get(), prefix);
    }
    for (int attempt = 0; attempt < 16 && !out; ++attempt) {
      char digits[16];
      // Eight zero-padded digits from a value below 100000000; the 16-byte buffer holds them and
      // the terminator.
      std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(rd() % 100000000u));
      temp = prefix + digits;
      // O_EXCL turns a name collision into EEXIST and another try, up to 16 names; the file copies
      // the target's permission bits, or takes 0644 when there is no target.
      out = UniqueFd(::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              exists ? (st.st_mode & 07777) : 0644));
      if (!out && errno != EEXIST) return false;
    }
    if (!out) return false;
    // Locked before the folder lock ends, so another save's cleanup never finds this file
    // unlocked.
    Lock(out.Get());
  }  // the folder's lock ends here; the temporary file's lasts until the rename
  bool written = true;
  // Writes each part fully across short writes, retrying after EINTR; after one failure every
  // later call returns false without writing.
  const FilePartWriter write = [&out, &written](std::string_view bytes) {
    std::size_t done = 0;
    while (written && done < bytes.size()) {
      const ssize_t n = ::write(out.Get(), bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno != EINTR) written = false;
        continue;
      }
      done += static_cast<std::size_t>(n);
    }
    return written;
  };
  // `written` is checked as well, so a producer that ignores a failed write still fails the save.
  bool ok = produce(write) && written;
  // The content reaches the disk before the rename makes it visible under the target's name.
  if (ok && flush == FileFlush::kToDisk && ::fsync(out.Get()) != 0) ok = false;
  if (ok && ::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) ok = false;
  if (!ok) {
    // unlinkat may change errno, so the save's reason is kept across it.
    const int error = errno;  // the reason, for the caller
    ::unlinkat(folder, temp.c_str(), 0);
    errno = error;
  }
  return ok;  // closing `out` after the rename ends its lock
}

std::string ToTextMode(std::string_view lf_text) {
  std::string out;
  // The extra sixteenth is room for the added carriage returns: "a\nb" becomes "a\r\nb".
  out.reserve(lf_text.size() + lf_text.size() / 16);
  for (char c : lf_text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
    std::size_t len = stop - start;
    // Only a "\r" right before a line feed goes, so "a\r\nb\r" gives "a" and "b\r", and "a\n\n"
    // gives "a" and "".
    if (end != std::string_view::npos && len > 0 && bytes[stop - 1] == '\r') --len;
    lines.emplace_back(bytes.substr(start, len));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::optional<std::vector<Text>> ReadTextLines(const fs::path& file) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  std::vector<Text> lines;
  for (const auto& line : SplitLines(*bytes)) lines.push_back(FromAnsi(line));
  return lines;
}

bool WriteTextFile(const fs::path& file, TextView lf_text, FileFlush flush) {
  // Converted a slice at a time, so the text is not held again as bytes.
  static constexpr std::size_t kSlice = 64u << 10;
  return WriteFileAtomicInParts(file, [lf_text](const FilePartWriter& write) {
    // Empty text writes nothing and leaves an empty file.
    for (std::size_t at = 0; at < lf_text.size();) {
      std::size_t size = std::min(kSlice, lf_text.size() - at);
      // A surrogate pair stays in one slice: it is one character.
      const char16_t last = lf_text[at + size - 1];
      // At 0 with a high surrogate at unit 65535 and more text after it, the slice grows to 65537
      // units and takes its low surrogate along.
      if (at + size < lf_text.size() && last >= 0xD800 && last <= 0xDBFF) ++size;
      if (!write(ToTextMode(ToAnsi(lf_text.substr(at, size))))) return false;
      at += size;
    }
    return true;
  }, flush);
}

}  // namespace zl
