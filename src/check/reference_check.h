// What is wrong with a configuration before it goes to the handheld: every
// reference of a configuration file, of the menu files it reaches (directly,
// through sub-menus and through hardware-button commands) and of the
// hardware-button commands that does not resolve on the device, and every
// value the editor would not keep as written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zl {

struct Finding {
  enum Severity { kWarning, kError };

  std::filesystem::path file;  // host path of the file holding the reference
  int line = 0;                // from 1
  Severity severity = kError;
  std::string message;         // UTF-8, one line

  bool operator==(const Finding&) const = default;
};

// "FILE:LINE: error: message", as compilers print them.
std::string FindingText(const Finding& finding);

// Checks the configuration file `start` (a host path) on the current device.
// Findings come file by file (the configuration, the menus in the order they
// are reached, the registry store), each file's in line order. Every menu
// file is read once, however often and however circularly it is reached.
// Nothing when `start` cannot be read.
std::optional<std::vector<Finding>> CheckConfigurationReferences(const std::filesystem::path& start);

}  // namespace zl
