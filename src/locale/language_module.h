// The language module in use: a string table and menu bars read from a
// resource module beside the editor. Without one, the program's own table
// and menu bars serve every lookup.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "locale/menu_entry.h"
#include "platform/text.h"

namespace zl {

class LanguageModule {
 public:
  LanguageModule() = default;
  LanguageModule(std::map<unsigned, Text> strings, std::map<unsigned, std::vector<MenuEntry>> menus)
      : strings_(std::move(strings)), menus_(std::move(menus)) {}

  // Reads the string tables and menus of a resource module (PE file).
  // Nothing when the file cannot be read or is not a PE file.
  static std::optional<LanguageModule> FromFile(const std::filesystem::path& file);
  static std::optional<LanguageModule> FromBytes(std::span<const std::uint8_t> bytes);

  // The module's text of `id`; nothing when it has no (non-empty) entry.
  const Text* Find(unsigned id) const;
  // The module's menu resource `id`; nothing when it has none.
  const std::vector<MenuEntry>* Menu(unsigned id) const;

  const std::map<unsigned, Text>& Strings() const { return strings_; }
  const std::map<unsigned, std::vector<MenuEntry>>& Menus() const { return menus_; }

 private:
  std::map<unsigned, Text> strings_;
  std::map<unsigned, std::vector<MenuEntry>> menus_;
};

// The module used for lookups; nullptr while the program's own texts serve.
const LanguageModule* CurrentLanguageModule();
// Replaces the module in use (nullptr: back to the program's own texts).
void SetLanguageModule(std::unique_ptr<LanguageModule> module);

}  // namespace zl
