/*
 * Gives the core tests a temporary device root that is the current device for a TempDevice's
 * lifetime and removed afterwards, byte-level writes and reads through device paths, a reset of
 * the editor's process-wide state, and paths of fixtures below ZL_TEST_DATA.
 */
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "locale/program_settings.h"
#include "platform/files.h"

namespace zl::test {

namespace fs = std::filesystem;

TempDevice::TempDevice(zl::Text programFolder) {
  std::string pattern = (fs::temp_directory_path() / "zl-device-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  // If mkdtemp fails, a fixed folder under the temp path is used instead.
  root_ = made ? fs::path(made) : fs::temp_directory_path() / "zl-device";
  fs::create_directories(root_);
  auto device = std::make_unique<zl::Device>(root_, std::move(programFolder));
  // Root() and the destructor use the root the device reports, not the one passed in.
  root_ = device->Root();
  fs::create_directories(*device->HostPath(device->ProgramFolder()));
  SetCurrentDevice(std::move(device));
}

TempDevice::~TempDevice() {
  SetCurrentDevice(nullptr);
  std::error_code ec;
  fs::remove_all(root_, ec);
}

fs::path TempDevice::Write(const zl::Text& devicePath, const std::string& bytes) {
  fs::path host = *CurrentDevice().HostPath(devicePath);
  fs::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary) << bytes;
  return host;
}

std::string TempDevice::Read(const zl::Text& devicePath) const {
  auto host = CurrentDevice().HostPath(devicePath);
  // A device path with no host path, or a file that cannot be read, reads as empty.
  if (!host) return {};
  return ReadFileBytes(*host).value_or(std::string());
}

void ResetEditorState() {
  Config() = DefaultConfiguration();
  Editor() = EditorState();
  Switches() = ProgramSwitches();
  Switches().notask = 1;
}

fs::path Fixture(const std::string& relative) { return fs::path(ZL_TEST_DATA) / relative; }

}  // namespace zl::test
