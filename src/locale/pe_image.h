// The bytes of a PE file as its resource reader sees them: bytes already in
// memory, or a file read on first use with pread, a window at a time (the
// headers, then each section the resource tree touches, whole). Nothing stays
// mapped, so a file that shrinks or changes while it is open cannot fault
// the process: what can no longer be read is not there.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace zl {

class PeImage {
 public:
  explicit PeImage(std::vector<std::uint8_t> bytes);
  // Reads `fd` (size `size` when opened) on demand until Finish().
  PeImage(int fd, std::uint64_t size);
  ~PeImage();
  PeImage(const PeImage&) = delete;
  PeImage& operator=(const PeImage&) = delete;

  std::uint64_t size() const { return size_; }

  // The `count` bytes at `offset`, contiguous; nullptr when they lie beyond
  // the file or can no longer be read.
  const std::uint8_t* At(std::uint64_t offset, std::uint64_t count);
  const std::uint8_t* Loaded(std::uint64_t offset, std::uint64_t count) const;

  // The sections' raw ranges (offset, size): a read inside one loads it whole.
  void SetSections(std::vector<std::pair<std::uint64_t, std::uint64_t>> sections);

  // Closes the file: from now on only what was loaded is there.
  void Finish();

 private:
  struct Window {
    std::uint64_t offset;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Window> windows_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> sections_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t loaded_ = 0;
};

}  // namespace zl
