#include "locale/pe_image.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zl {

namespace {

// Bytes read around a header read outside every section.
constexpr std::uint64_t kHeaderWindow = 64u << 10;

}  // namespace

PeImage::PeImage(std::vector<std::uint8_t> bytes) : size_(bytes.size()) {
  windows_.push_back({0, std::move(bytes)});
}

PeImage::PeImage(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

PeImage::~PeImage() { Finish(); }

void PeImage::Finish() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void PeImage::SetSections(std::vector<std::pair<std::uint64_t, std::uint64_t>> sections) {
  sections_ = std::move(sections);
}

const std::uint8_t* PeImage::Loaded(std::uint64_t offset, std::uint64_t count) const {
  if (offset > size_ || count > size_ - offset) return nullptr;
  for (const Window& w : windows_) {
    if (offset >= w.offset && offset - w.offset <= w.bytes.size() && count <= w.bytes.size() - (offset - w.offset)) {
      return w.bytes.data() + (offset - w.offset);
    }
  }
  return nullptr;
}

const std::uint8_t* PeImage::At(std::uint64_t offset, std::uint64_t count) {
  if (const std::uint8_t* p = Loaded(offset, count)) return p;
  if (fd_ < 0 || offset > size_ || count > size_ - offset) return nullptr;
  // The section that holds the bytes, whole; else a window around them.
  std::uint64_t start = offset & ~std::uint64_t{4095};
  std::uint64_t end = std::max(offset + count, start + kHeaderWindow);
  for (const auto& [sectionOffset, sectionSize] : sections_) {
    if (offset >= sectionOffset && offset - sectionOffset <= sectionSize &&
        count <= sectionSize - (offset - sectionOffset)) {
      start = sectionOffset;
      end = sectionOffset + sectionSize;
      break;
    }
  }
  end = std::min(end, size_);
  // Overlapping sections could make the windows outgrow the file many times
  // over: what is read stays within twice its size.
  if (end - start > 2 * size_ + kHeaderWindow - loaded_) return nullptr;
  Window w{start, std::vector<std::uint8_t>(end - start)};
  std::uint64_t done = 0;
  while (done < w.bytes.size()) {
    const ssize_t n = ::pread(fd_, w.bytes.data() + done, w.bytes.size() - done, static_cast<off_t>(start + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return nullptr;  // an error, or the file has shrunk
    done += static_cast<std::uint64_t>(n);
  }
  loaded_ += w.bytes.size();
  windows_.push_back(std::move(w));
  return windows_.back().bytes.data() + (offset - start);
}

}  // namespace zl
