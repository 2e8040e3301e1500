// Host file access for the device layer: whole-file reads, atomic
// replacement on every write, and the text-mode line ends of the handheld.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace zl {

// The whole file, or nothing when it cannot be read (missing, a folder,
// no permission). Files larger than `limit` bytes are not read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file,
                                         std::size_t limit = 256u << 20);

// Replaces `file` with `bytes`: written to a temporary file beside it,
// flushed, then renamed over the target, so an interrupted or failed save
// leaves the old file whole. A target that exists but is read-only, or a
// folder, is not written. Returns true when the new content is in place.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

// Text mode: every "\n" becomes "\r\n" on output.
std::string ToTextMode(std::string_view lf_text);

// Splits 8-bit text into lines at "\n"; a "\r" before it is dropped. A final
// line without a line end still counts; an empty file has no lines.
std::vector<std::string> SplitLines(std::string_view bytes);

// Reads an 8-bit text file (Windows-1252) into UTF-16 lines, as above.
std::optional<std::vector<Text>> ReadTextLines(const std::filesystem::path& file);

// Writes UTF-16 text as Windows-1252 in text mode, atomically.
bool WriteTextFile(const std::filesystem::path& file, TextView lf_text);

}  // namespace zl
