#include "platform/reg_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace zl::reg {

FileLock::FileLock(const std::filesystem::path& file) {
  // Beneath the device root like the store itself: a lock file that is a
  // link leading out of it is not opened, so nothing is created there.
  int fd = OpenFile(file, O_RDWR | O_CREAT, 0644);
  if (fd < 0) return;
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd);
      return;
    }
  }
  fd_ = fd;
}

FileLock::~FileLock() {
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zl::reg
