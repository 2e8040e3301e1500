/*
 * Reads and writes typed values in the current device's registry store, and appends text to files.
 * Both getters go through ReadTyped, which drops any value of another type or larger than
 * kRegReadBufferBytes. Both setters go through SetValue, which checks the value name and every
 * part of the key path before storing, and maps a failed store to a result code.
 */
#include "locale/registry_ops.h"

#include <sys/stat.h>

#include "platform/device.h"
#include "platform/entry_ops.h"
#include "platform/files.h"
#include "platform/reg_tree.h"

namespace zl {
namespace {

// The value when it exists with that type and fits the read buffer.
std::optional<RegValue> ReadTyped(Hive hive, TextView key, TextView name, RegType type) {
  auto value = CurrentDevice().Registry().Get(hive, key, name);
  if (!value || value->DataSize() > kRegReadBufferBytes || value->type != type) return std::nullopt;
  return value;
}

// The routine both setters share.
int SetValue(Hive hive, TextView key, TextView name, const RegValue& value) {
  auto parts = reg::SplitKeyPath(key);
  if (!parts || !reg::IsWritableName(name)) return kRegInvalidName;
  for (const auto& part : *parts) {
    if (!reg::IsWritableName(part)) return kRegInvalidName;
  }
  RegistryStore& store = CurrentDevice().Registry();
  if (store.Set(hive, key, name, value)) return kRegOk;
  // A failed Set with a last error counts as a damaged store; without one, the save itself failed.
  return store.LastError() ? kRegDamagedStore : kRegSaveFailed;
}

}  // namespace

bool RegGetDword(Hive hive, TextView key, TextView name, std::uint32_t& out, bool keep) {
  if (!keep) out = 0;
  auto value = ReadTyped(hive, key, name, RegType::Dword);
  // A dword stored with other than 4 bytes is no 32-bit value.
  if (!value || value->raw) return false;
  out = value->dword;
  return true;
}

bool RegGetString(Hive hive, TextView key, TextView name, Text& out, std::size_t capacity, bool keep) {
  if (!keep) out.clear();
  auto value = ReadTyped(hive, key, name, RegType::Sz);
  if (!value) return false;
  out = Truncated(value->AsText(), capacity);
  return true;
}

int RegSetDword(Hive hive, TextView key, TextView name, std::uint32_t value) {
  return SetValue(hive, key, name, RegValue::Dword(value));
}

int RegSetString(Hive hive, TextView key, TextView name, TextView text) {
  return SetValue(hive, key, name, RegValue::Sz(Text(text)));
}

std::size_t AppendToFile(TextView devicePath, TextView text) {
  auto host = CurrentDevice().HostPath(devicePath);
  if (!host) return 0;
  std::string bytes;
  struct stat st {};
  // An existing file is read whole first; if it exists but cannot be read, nothing is written, so
  // the file is never replaced by the new text alone.
  if (StatEntry(*host, st) == 0) {
    auto old = ReadFileBytes(*host);
    if (!old) return 0;
    bytes = std::move(*old);
  }
  const std::string added = ToAnsi(text);
  bytes += ToTextMode(added);
  if (!WriteFileAtomic(*host, bytes)) return 0;
  // The count is taken before ToTextMode, so any bytes that conversion adds are not counted.
  return added.size();
}

}  // namespace zl
