/*
 * Copies the staged sample device into a fresh temporary folder and makes it the current device,
 * and measures pictures pixel by pixel. InkBox and CountColour both clip the region to the image,
 * then walk it row by row. The colour forms compare only the low 24 bits of each pixel, so alpha
 * never affects a match.
 */
#include "zelmor_test_support.h"

#include <cstdlib>
#include <fstream>

namespace zl::zelmor::test {

namespace fs = std::filesystem;

SampleDevice::SampleDevice() {
  std::string pattern = (fs::temp_directory_path() / "zl-zelmor-XXXXXX").string();
  // If mkdtemp fails, a fixed folder under the temporary directory is used instead.
  root_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "zl-zelmor";
  fs::copy(fs::path(ZL_BUILD_DATA) / "device", root_, fs::copy_options::recursive);
  // The copy stays the current device until the destructor clears it.
  SetCurrentDevice(std::make_unique<Device>(root_));
}

SampleDevice::~SampleDevice() {
  // The device is cleared before its folder is removed.
  SetCurrentDevice(nullptr);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

fs::path SampleDevice::Write(const Text& devicePath, const std::string& bytes) {
  const fs::path host = *CurrentDevice().HostPath(devicePath);
  // The parent folders are created first, so a path in a folder the sample lacks can still be
  // written.
  fs::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary) << bytes;
  return host;
}

QRect InkBox(const QImage& image, const QRect& region, const std::function<bool(QRgb)>& take) {
  QRect box;
  const QRect r = region.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      // Each accepted pixel is united into the box; uniting with the null starting box yields the
      // pixel itself, so pixels (3,4) and (7,2) give a box from (3,2) to (7,4).
      if (take(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

QRect InkBox(const QImage& image, const QRect& region, const QColor& colour) {
  return InkBox(image, region, [&](QRgb p) { return (p & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF); });
}

int CountColour(const QImage& image, const QRect& region, const QColor& colour) {
  int count = 0;
  const QRect r = region.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF)) ++count;
    }
  }
  return count;
}

}  // namespace zl::zelmor::test
