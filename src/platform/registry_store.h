// The device's registry: a .reg text file under the device root, shared by
// the editor, zelmorctl and the stand-in menu program. Every write locks the
// file, re-reads it, changes the value and replaces the file atomically;
// reads see the last complete save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"

namespace zl {

namespace reg {
class Tree;
struct FileBytes;
}

enum class Hive { CurrentUser, LocalMachine };

// The platform's type numbers. A store file may hold other types
// ("hex(2):", "hex(7):", ...): they keep their number and their bytes.
enum class RegType : std::uint32_t { Sz = 1, Binary = 3, Dword = 4 };

struct RegValue {
  RegType type = RegType::Sz;
  Text text;                        // REG_SZ, without the terminator
  std::uint32_t dword = 0;          // REG_DWORD
  std::vector<std::uint8_t> bytes;  // REG_BINARY; the data of a raw value
  // The data is `bytes` as found in the store: a type the store does not
  // interpret, or REG_SZ / REG_DWORD data not in its usual form (a text
  // without its terminator, a dword of other than 4 bytes).
  bool raw = false;

  static RegValue Sz(Text t) { RegValue v; v.type = RegType::Sz; v.text = std::move(t); return v; }
  static RegValue Dword(std::uint32_t d) { RegValue v; v.type = RegType::Dword; v.dword = d; return v; }
  static RegValue Binary(std::vector<std::uint8_t> b) { RegValue v; v.type = RegType::Binary; v.bytes = std::move(b); return v; }
  static RegValue Raw(RegType type, std::vector<std::uint8_t> b) {
    RegValue v; v.type = type; v.bytes = std::move(b); v.raw = type != RegType::Binary; return v;
  }
  // Size of the data as the platform reports it (a text counts its terminator).
  std::size_t DataSize() const;
  // REG_SZ data as the platform's programs read it: `text`, or raw data read
  // as UTF-16, up to its first NUL.
  Text AsText() const;
  bool operator==(const RegValue&) const = default;
};

// Where the last load stopped, for a store file that could not be parsed.
struct RegParseError {
  int line = 0;
  std::string message;
};

// Not safe for use from several threads at once (each process has one user
// interface thread); several processes may share one store file.
class RegistryStore {
 public:
  // Store files larger than this are refused as damaged.
  static constexpr std::size_t kMaxFileSize = 64u << 20;

  explicit RegistryStore(std::filesystem::path file);
  ~RegistryStore();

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

  // Set when the store file exists but cannot be read or parsed (line 0
  // when it cannot be read at all); looks at the file as it is now.
  std::optional<RegParseError> LastError() const;

  // The lock file beside the store (".registry.lock" for ".registry.reg").
  std::filesystem::path LockFile() const;

 private:
  struct Stamp;
  // The store as the file holds it now; nothing when it cannot be parsed.
  std::shared_ptr<const reg::Tree> Load() const;
  // Under the lock: reads the file afresh, applies `change` and saves when
  // it returns true. When `alreadySo` finds the store already as the change
  // would leave it, nothing is written and the answer is true.
  bool Modify(const std::function<bool(reg::Tree&)>& change,
              const std::function<bool(const reg::Tree&)>& alreadySo = nullptr);
  // Whether cache_ was parsed from exactly these bytes.
  bool Holds(const reg::FileBytes& read) const;
  void Forget() const;

  std::filesystem::path file_;
  mutable std::optional<RegParseError> error_;
  mutable std::shared_ptr<const reg::Tree> cache_;
  mutable std::unique_ptr<reg::FileBytes> bytes_;  // the file's bytes cache_ was parsed from
  mutable std::unique_ptr<Stamp> stamp_;  // identity of the file cache_ came from
};

// "HKEY_CURRENT_USER\..." or "HKEY_LOCAL_MACHINE\..." split into hive and key.
std::optional<std::pair<Hive, Text>> ParseRootedKey(TextView rooted);

}  // namespace zl
