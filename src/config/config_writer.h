// Writing the configuration object as a configuration file (*.zcf).
//
// The whole file is written in one fixed order of rows: every setting, with
// inactive switches and empty optional directives as lines commented out
// with ";", and comment lines whose texts come from the string table
// (LookupText). Nothing of the replaced file is kept. The file is 8-bit
// Windows-1252 text with CR LF line ends.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "config/configuration.h"

namespace zl {

// The longest line written, without its line end: the reader takes a line in
// pieces of this length, so a longer line would be read as two. Where a line
// would be longer, its longest text value is cut until the line fits; comment
// lines are cut at the end.
inline constexpr std::size_t kLongestWrittenLine = 254;

// The file's text, lines ended by "\n".
Text ConfigurationText(const Configuration& config);

// How many characters `field`, a text field of `config`, can hold for its
// line to be written whole with the other values as they are now: the room a
// settings row gives the value. Fields no line holds get the full capacity.
// `config` is only looked at; the field is back to its value on return.
std::size_t WrittenTextRoom(Configuration& config, Text& field);

// Writes the file at a device path; with no path, at the editor's current
// file path. The target is replaced atomically: a save that cannot complete
// leaves the old file whole, and a read-only target is not written. Returns
// whether the file was written (else errno says why); the configuration is
// never changed.
bool SaveConfiguration(const Configuration& config, std::optional<TextView> path = std::nullopt);

// The same for a host path.
bool SaveConfigurationFile(const Configuration& config, const std::filesystem::path& file);

}  // namespace zl
