/*
 * Builds a LanguageModule from a PE file's string table and up to 64 menus. The one in use is held
 * in a process-wide slot that lookups read through CurrentLanguageModule.
 */
#include "locale/language_module.h"

#include "locale/pe_resources.h"

namespace zl {
namespace {

std::unique_ptr<LanguageModule>& Slot() {
  static std::unique_ptr<LanguageModule> module;
  return module;
}

std::optional<LanguageModule> FromResources(const std::optional<PeResources>& pe) {
  if (!pe) return std::nullopt;
  // A module carries a handful of menu bars; more are not kept, which
  // bounds what a hostile file can make the editor hold.
  constexpr std::size_t kMaxMenus = 64;
  std::map<unsigned, std::vector<MenuEntry>> menus;
  for (unsigned id : pe->Ids(kRtMenu)) {
    // Only menus that parsed count toward the limit; ids are taken in the order Ids returns them.
    if (menus.size() == kMaxMenus) break;
    if (auto menu = pe->Menu(id)) menus.emplace(id, std::move(*menu));
  }
  return LanguageModule(pe->Strings(), std::move(menus));
}

}  // namespace

std::optional<LanguageModule> LanguageModule::FromFile(const std::filesystem::path& file) {
  return FromResources(PeResources::FromFile(file));
}

std::optional<LanguageModule> LanguageModule::FromBytes(std::span<const std::uint8_t> bytes) {
  return FromResources(PeResources::Parse(bytes));
}

const Text* LanguageModule::Find(unsigned id) const {
  auto it = strings_.find(id);
  // An empty text counts as absent, so the caller falls back to the program's own text.
  if (it == strings_.end() || it->second.empty()) return nullptr;
  return &it->second;
}

const std::vector<MenuEntry>* LanguageModule::Menu(unsigned id) const {
  auto it = menus_.find(id);
  return it == menus_.end() ? nullptr : &it->second;
}

const LanguageModule* CurrentLanguageModule() { return Slot().get(); }

// Replacing the module destroys the previous one, so pointers taken earlier from Find, Menu or
// CurrentLanguageModule no longer point to a live module.
void SetLanguageModule(std::unique_ptr<LanguageModule> module) { Slot() = std::move(module); }

}  // namespace zl
