// The size and date texts of the file dialog's detailed list.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>

#include "platform/text.h"

namespace zl {

// Size in powers of 1000: "9999", "10KB", "1,000KB", "100MB".
Text FileSizeText(std::uint64_t bytes);

// Local time as "YYYY-MM-DD hh:mm:ss".
Text FileDateText(std::filesystem::file_time_type modified);
Text FileDateText(std::time_t modified);

}  // namespace zl
