#include "platform/registry_store.h"

namespace zl {

std::size_t RegValue::DataSize() const {
  switch (type) {
    case RegType::Sz: return 2 * (text.size() + 1);
    case RegType::Dword: return 4;
    case RegType::Binary: return bytes.size();
  }
  return 0;
}

RegistryStore::RegistryStore(std::filesystem::path file) : file_(std::move(file)) {}
bool RegistryStore::KeyExists(Hive, TextView) const { return false; }
std::optional<RegValue> RegistryStore::Get(Hive, TextView, TextView) const { return std::nullopt; }
std::vector<Text> RegistryStore::SubKeys(Hive, TextView) const { return {}; }
std::vector<Text> RegistryStore::ValueNames(Hive, TextView) const { return {}; }
bool RegistryStore::Set(Hive, TextView, TextView, const RegValue&) { return false; }
bool RegistryStore::CreateKey(Hive, TextView) { return false; }
bool RegistryStore::DeleteValue(Hive, TextView, TextView) { return false; }
bool RegistryStore::DeleteKey(Hive, TextView) { return false; }
std::string RegistryStore::Export(std::optional<std::pair<Hive, Text>>) const { return {}; }
std::optional<RegParseError> RegistryStore::LastError() const { return error_; }
std::optional<std::pair<Hive, Text>> ParseRootedKey(TextView) { return std::nullopt; }

}  // namespace zl
