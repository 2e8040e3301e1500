// Writing the configuration object as a configuration file (*.zcf).
//
// The whole file is written in one fixed order of rows: every setting, with
// inactive switches and empty optional directives as lines commented out
// with ";", and comment lines whose texts come from the string table
// (LookupText). Nothing of the replaced file is kept. The file is 8-bit
// Windows-1252 text with CR LF line ends.
#pragma once

#include <filesystem>
#include <optional>

#include "config/configuration.h"

namespace zl {

// The file's text, lines ended by "\n".
Text ConfigurationText(const Configuration& config);

// Writes the file at a device path; with no path, at the editor's current
// file path. The target is replaced atomically: a save that cannot complete
// leaves the old file whole, and a read-only target is not written. Returns
// whether the file was written; the configuration is never changed.
bool SaveConfiguration(const Configuration& config, std::optional<TextView> path = std::nullopt);

// The same for a host path.
bool SaveConfigurationFile(const Configuration& config, const std::filesystem::path& file);

}  // namespace zl
