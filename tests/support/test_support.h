// Helpers shared by the core tests.
#pragma once

#include <filesystem>
#include <string>

#include "platform/device.h"

namespace zl::test {

// A fresh device root in a temporary folder, made the current device for the
// test's lifetime and removed afterwards.
class TempDevice {
 public:
  explicit TempDevice(zl::Text programFolder = zl::Device::kDefaultProgramFolder);
  ~TempDevice();
  TempDevice(const TempDevice&) = delete;
  TempDevice& operator=(const TempDevice&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  zl::Device& Dev() { return CurrentDevice(); }
  // Writes bytes to a device path (folders created); returns the host path.
  std::filesystem::path Write(const zl::Text& devicePath, const std::string& bytes);
  std::string Read(const zl::Text& devicePath) const;

 private:
  std::filesystem::path root_;
};

// The editor's process-wide state as a fresh start leaves it: the default
// configuration, an empty editor state, and the switches read as 0 except
// `notask` (1, so that no start choice is asked).
void ResetEditorState();

// Path of a checked-in fixture under tests/data.
std::filesystem::path Fixture(const std::string& relative);

}  // namespace zl::test
