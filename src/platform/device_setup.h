// Which device a program works on: the root named on its command line, or
// the default root, filled from the sample device image at the first start.
// The editor, the stand-in menu program and zelmorctl share this rule.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/text.h"

namespace zl {

// The sample device image installed with the programs: <program dir>/data/device
// in the build tree, <program dir>/../share/zlmcfg/device when installed.
// Nothing when neither exists.
std::optional<std::filesystem::path> SampleDeviceImage(const std::filesystem::path& programDir);

// The folder of the running program's executable.
std::filesystem::path RunningProgramDir();

// Makes the device the current one: `root` when given (it must be a folder),
// else the default root, seeded from the sample image beside the program
// when it is missing or empty. Nothing on success, else a message (UTF-8)
// that names the root.
std::optional<std::string> SetUpCurrentDevice(const std::optional<std::filesystem::path>& root,
                                              const std::optional<Text>& programFolder,
                                              const std::filesystem::path& programDir);

}  // namespace zl
