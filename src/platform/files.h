// Host file access for the device layer: whole-file reads, atomic
// replacement on every write, and the text-mode line ends of the handheld.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace zl {

// Every path below a confining folder (a device root) is opened beneath that
// folder's descriptor at the moment of use (platform/beneath.h): no link, not
// even one swapped in while the file is in use, leads a read or a write out
// of it. Links that stay inside are followed. Other paths are opened as the
// host resolves them. Confining folders nest: the deepest one counts.
void AddConfiningFolder(const std::filesystem::path& folder);
void RemoveConfiningFolder(const std::filesystem::path& folder);

// Opens a file with `flags` (O_CLOEXEC added), beneath its confining folder
// if it has one. -1 with errno set when that fails.
int OpenFile(const std::filesystem::path& file, int flags, mode_t mode = 0);

// The whole file, or nothing when it cannot be read (missing, a folder,
// no permission). Files larger than `limit` bytes are not read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file,
                                         std::size_t limit = 256u << 20);

// Reads the file a part at a time, so that a large file is never held
// whole: `lines` is called with runs of whole lines (each ending in its line
// feed) in file order, then once with the rest after the last line feed
// when there is one. Lines longer than a part are passed whole. `opened`,
// when given, is called first with the file's size when it was opened.
// False, after any calls made so far, when the file cannot be read, is not
// a regular file, or holds more than `limit` bytes (as ReadFileBytes).
bool ReadFileLines(const std::filesystem::path& file, const std::function<void(std::string_view)>& lines,
                   std::size_t limit = 256u << 20, const std::function<void(std::uintmax_t)>& opened = {});

// Replaces `file` with `bytes`: written to a temporary file beside it
// (".NAME.tmpNNNNNNNN"), flushed, then renamed over the target, so an
// interrupted or failed save leaves the old file whole. Folder, temporary
// file and rename are all addressed through the folder's descriptor. When
// `file` is a link, the file it leads to is replaced and the link stays (a
// link leading out of a confining folder is not written through). A target
// that exists but is read-only, or a folder, is not written. Returns true
// when the new content is in place; else errno says why (EACCES for a
// read-only target, EISDIR for a folder, ENOSPC for a full disk, ENOENT for
// a missing folder, EXDEV for a path leading out of its confining folder).
//
// A save holds a lock (flock) on its temporary file until it is renamed; a
// save that was killed leaves its temporary file unlocked, and the next save
// of the same target removes it. Creating and locking a temporary file, and
// looking for unlocked ones, happen under a lock on the folder, so a save
// never removes another's.
//
// kToDisk waits until the new content is on the disk before the rename, so
// that a crash of the machine leaves the old file or the new one; kInMemory
// leaves that to the system, for files that describe only what runs now and
// mean nothing after a restart.
enum class FileFlush { kToDisk, kInMemory };
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                     FileFlush flush = FileFlush::kToDisk);

// The same with the content made a part at a time, so that a large file is
// never held whole: `produce` is called once the temporary file exists and
// hands each part, in file order, to the writer it is given, which returns
// false once a write has failed (nothing more need be made then). The
// content counts as written only when every part was and `produce` returns
// true; otherwise the temporary file goes and the target stays as it was.
using FilePartWriter = std::function<bool(std::string_view part)>;
bool WriteFileAtomicInParts(const std::filesystem::path& file,
                            const std::function<bool(const FilePartWriter& write)>& produce,
                            FileFlush flush = FileFlush::kToDisk);

// Gathers small pieces of a file into parts of `kPart` bytes for a
// FilePartWriter; Finish writes what is left.
class FilePartBuffer {
 public:
  static constexpr std::size_t kPart = 256u << 10;
  explicit FilePartBuffer(const FilePartWriter& write) : write_(write) { buffer_.reserve(kPart + 1024); }
  // The buffer to append to; Flush after appending passes full parts on.
  std::string& Buffer() { return buffer_; }
  bool Flush() { return buffer_.size() < kPart || Pass(); }
  bool Finish() { return buffer_.empty() || Pass(); }
  bool Ok() const { return ok_; }

 private:
  bool Pass() {
    ok_ = ok_ && write_(buffer_);
    buffer_.clear();
    return ok_;
  }
  const FilePartWriter& write_;
  std::string buffer_;
  bool ok_ = true;
};

// Text mode: every "\n" becomes "\r\n" on output.
std::string ToTextMode(std::string_view lf_text);

// Splits 8-bit text into lines at "\n"; a "\r" before it is dropped. A final
// line without a line end still counts; an empty file has no lines.
std::vector<std::string> SplitLines(std::string_view bytes);

// Reads an 8-bit text file (Windows-1252) into UTF-16 lines, as above.
std::optional<std::vector<Text>> ReadTextLines(const std::filesystem::path& file);

// Writes UTF-16 text as Windows-1252 in text mode, atomically.
bool WriteTextFile(const std::filesystem::path& file, TextView lf_text, FileFlush flush = FileFlush::kToDisk);

}  // namespace zl
