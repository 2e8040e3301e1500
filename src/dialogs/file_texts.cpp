/*
 * Turns a file size or modification time into the short ASCII text of the detailed list: snprintf
 * formats it and each byte is widened into one Text unit.
 */
#include "dialogs/file_texts.h"

#include <chrono>
#include <cstdio>

namespace zl {

namespace {

// Widening byte by byte works because the formats below only ever produce ASCII.
Text FromAscii(const char* s) {
  Text out;
  while (*s) out.push_back(static_cast<char16_t>(*s++));
  return out;
}

}  // namespace

Text FileSizeText(std::uint64_t bytes) {
  // The whole size counts: a file of several gigabytes shows its true size
  // rather than whatever its low 32 bits would say.
  const unsigned long long size = bytes;
  char buffer[48];
  // Bands by size: 9999 stays "9999", 123456 gives "123KB", 12345678 gives "12,345KB" and
  // 250000000 gives "250MB".
  if (size < 10000) {
    std::snprintf(buffer, sizeof buffer, "%llu", size);
  } else if (size < 1000000) {
    std::snprintf(buffer, sizeof buffer, "%lluKB", size / 1000);
  } else if (size < 100000000) {
    std::snprintf(buffer, sizeof buffer, "%llu,%03lluKB", size / 1000000, (size / 1000) % 1000);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lluMB", size / 1000000);
  }
  return FromAscii(buffer);
}

Text FileDateText(std::time_t modified) {
  std::tm local{};
  // A time that localtime_r cannot convert gives an empty text.
  if (!::localtime_r(&modified, &local)) return Text();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return FromAscii(buffer);
}

Text FileDateText(std::filesystem::file_time_type modified) {
  // Goes through the system clock, because its time_t is what localtime_r takes.
  const auto system = std::chrono::file_clock::to_sys(modified);
  return FileDateText(std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

}  // namespace zl
