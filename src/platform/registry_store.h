// The device's registry: a .reg text file under the device root, shared by
// the editor, zelmorctl and the stand-in menu program. Every write locks the
// file, re-reads it, changes the value and replaces the file atomically;
// reads see the last complete save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"

namespace zl {

enum class Hive { CurrentUser, LocalMachine };

enum class RegType : std::uint32_t { Sz = 1, Binary = 3, Dword = 4 };

struct RegValue {
  RegType type = RegType::Sz;
  Text text;                        // REG_SZ, without the terminator
  std::uint32_t dword = 0;          // REG_DWORD
  std::vector<std::uint8_t> bytes;  // REG_BINARY

  static RegValue Sz(Text t) { RegValue v; v.type = RegType::Sz; v.text = std::move(t); return v; }
  static RegValue Dword(std::uint32_t d) { RegValue v; v.type = RegType::Dword; v.dword = d; return v; }
  static RegValue Binary(std::vector<std::uint8_t> b) { RegValue v; v.type = RegType::Binary; v.bytes = std::move(b); return v; }
  // Size of the data as the platform reports it (a text counts its terminator).
  std::size_t DataSize() const;
  bool operator==(const RegValue&) const = default;
};

// Where the last load stopped, for a store file that could not be parsed.
struct RegParseError {
  int line = 0;
  std::string message;
};

class RegistryStore {
 public:
  explicit RegistryStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }

  // Key paths are below the hive, components separated by "\" (a leading
  // "\" is ignored); key and value names compare without regard to case.
  // The empty value name is the key's default value ("@").
  bool KeyExists(Hive hive, TextView key) const;
  std::optional<RegValue> Get(Hive hive, TextView key, TextView name) const;
  std::vector<Text> SubKeys(Hive hive, TextView key) const;
  std::vector<Text> ValueNames(Hive hive, TextView key) const;

  // Each write creates the key if needed and saves at once. False when the
  // store file cannot be parsed (it is never overwritten then) or written.
  bool Set(Hive hive, TextView key, TextView name, const RegValue& value);
  bool CreateKey(Hive hive, TextView key);
  bool DeleteValue(Hive hive, TextView key, TextView name);
  bool DeleteKey(Hive hive, TextView key);

  // The whole store, or one key with its sub-keys, as .reg text.
  std::string Export(std::optional<std::pair<Hive, Text>> key = std::nullopt) const;

  // Set when the store file exists but cannot be parsed.
  std::optional<RegParseError> LastError() const;

 private:
  std::filesystem::path file_;
  mutable std::optional<RegParseError> error_;
};

// "HKEY_CURRENT_USER\..." or "HKEY_LOCAL_MACHINE\..." split into hive and key.
std::optional<std::pair<Hive, Text>> ParseRootedKey(TextView rooted);

}  // namespace zl
