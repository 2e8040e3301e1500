// Reading a configuration file (*.zcf) into the configuration object.
//
// The file is 8-bit Windows-1252 text of directive lines. Each line is read
// in pieces of at most 254 characters (a longer line counts as several
// lines); line feeds and carriage returns are removed, every "#PROFILE#" is
// removed, trailing blanks are cut. A line whose beginning matches one of 56
// keywords (without regard to case, tried in a fixed order) sets its fields;
// every other line is passed over. A NUL byte ends the piece it stands in,
// as it ends a C string.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "config/configuration.h"

namespace zl {

// Resets `config` to its defaults (SetDefaults) and applies every line of
// `bytes`, in order.
void LoadConfigurationText(Configuration& config, std::string_view bytes);

// The lines of a file's bytes as the reader sees them, in order: each piece
// normalised, with the number of the file line it comes from (from 1).
void ForEachConfigurationLine(std::string_view bytes,
                              const std::function<void(int lineNumber, TextView line)>& visit);

// Applies one normalised line to `config`, as reading does (no reset).
void ApplyConfigurationLine(Configuration& config, TextView line);

// Longest piece of a file line read at once; the rest of a longer line is
// read as a line of its own.
inline constexpr std::size_t kConfigurationPieceLength = 254;

// Reads a configuration file given by device path. With no path: "zelmor.zcf"
// in the program folder. A path that does not name a file is looked for in
// the program folder. When no file is found, or it cannot be opened for
// reading and writing (read-only), `config` is left exactly as it was and
// the result is false; callers may ignore it.
bool LoadConfiguration(Configuration& config, std::optional<TextView> path = std::nullopt);

// The same for a host path, with the same rule for opening the file.
bool LoadConfigurationFile(Configuration& config, const std::filesystem::path& file);

// The same without that rule, for inspection that never writes back: a
// read-only file is read too.
bool InspectConfigurationFile(Configuration& config, const std::filesystem::path& file);

}  // namespace zl
