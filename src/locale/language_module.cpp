#include "locale/language_module.h"

namespace zl {
namespace {

std::unique_ptr<LanguageModule>& Slot() {
  static std::unique_ptr<LanguageModule> module;
  return module;
}

}  // namespace

const Text* LanguageModule::Find(unsigned id) const {
  auto it = strings_.find(id);
  if (it == strings_.end() || it->second.empty()) return nullptr;
  return &it->second;
}

const std::vector<MenuEntry>* LanguageModule::Menu(unsigned id) const {
  auto it = menus_.find(id);
  return it == menus_.end() ? nullptr : &it->second;
}

const LanguageModule* CurrentLanguageModule() { return Slot().get(); }

void SetLanguageModule(std::unique_ptr<LanguageModule> module) { Slot() = std::move(module); }

}  // namespace zl
