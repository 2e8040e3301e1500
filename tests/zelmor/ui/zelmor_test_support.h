// Shared by the tests of the menu program: a copy of the staged sample
// device as the current device, and facts read from pictures.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <filesystem>
#include <functional>

#include "platform/device.h"

namespace zl::zelmor::test {

// A copy of the staged sample device in a temporary folder, current for the
// object's lifetime.
class SampleDevice {
 public:
  SampleDevice();
  ~SampleDevice();
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Write(const Text& devicePath, const std::string& bytes);

 private:
  std::filesystem::path root_;
};

// The smallest rectangle holding every pixel of `region` that `take` accepts;
// empty when none does.
QRect InkBox(const QImage& image, const QRect& region, const std::function<bool(QRgb)>& take);
QRect InkBox(const QImage& image, const QRect& region, const QColor& colour);
// How many pixels of `region` have exactly this colour.
int CountColour(const QImage& image, const QRect& region, const QColor& colour);

}  // namespace zl::zelmor::test
