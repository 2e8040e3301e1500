// An advisory lock on a file beside the registry store, held for the time
// of one change: every writer takes it exclusively, so concurrent writers of
// the editor, zelmorctl and the menu program take turns.
#pragma once

#include <filesystem>

namespace zl::reg {

class FileLock {
 public:
  // Opens (creating it if needed) and locks `file`, waiting for other holders.
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace zl::reg
