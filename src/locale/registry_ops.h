// The typed registry operations through which the editor reads and writes
// every registry value of the device's store, and the appender for small
// 8-bit text files.
#pragma once

#include <cstdint>

#include "platform/registry_store.h"
#include "platform/text.h"

namespace zl {

// Values whose data is larger than this many bytes cannot be read.
inline constexpr std::size_t kRegReadBufferBytes = 8096;

// Result codes of the setters, as the platform numbers them.
inline constexpr int kRegOk = 0;
inline constexpr int kRegInvalidName = 87;   // a key or value name the store cannot hold
inline constexpr int kRegDamagedStore = 1009;  // the store file cannot be parsed
inline constexpr int kRegSaveFailed = 1016;    // the store file cannot be written

// True when the value exists as REG_DWORD; `out` then holds it. Unless
// `keep`, `out` is 0 before anything else, so a missing value reads as 0.
bool RegGetDword(Hive hive, TextView key, TextView name, std::uint32_t& out, bool keep = false);

// True when the value exists as REG_SZ; `out` then holds its text, at most
// capacity - 1 characters. Unless `keep`, `out` is emptied first.
bool RegGetString(Hive hive, TextView key, TextView name, Text& out, std::size_t capacity,
                  bool keep = false);

// Create the key if needed and store the value (REG_DWORD, or REG_SZ with
// its terminator); kRegOk or one of the codes above.
int RegSetDword(Hive hive, TextView key, TextView name, std::uint32_t value);
int RegSetString(Hive hive, TextView key, TextView name, TextView text);

// Appends `text` as 8-bit text in text mode to the file at a device path,
// creating it if needed; the file is replaced atomically. Returns the number
// of characters written, or 0 when the file cannot be written.
std::size_t AppendToFile(TextView devicePath, TextView text);

}  // namespace zl
