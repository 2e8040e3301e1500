/*
 * Applies the field table's defaults to a configuration object, and keeps the process-wide
 * configuration and current file path as function-local statics created on first call. SetDefaults
 * writes each declared field's default through its member pointer.
 */
#include "config/configuration.h"

#include <type_traits>
#include <variant>

#include "config/field_declarations.h"

namespace zl {

void SetDefaults(Configuration& c) {
  for (const FieldDeclaration& field : kFieldDeclarations) {
    const FieldDefault& value = field.value;
    // Kept fields (menuFile, iconsPanelFromRight, iconsPanelFromBottom) are skipped, so a reset
    // leaves them as they were.
    if (value.kept) continue;
    std::visit(
        [&c, &value](const auto& ref) {
          using Ref = std::decay_t<decltype(ref)>;
          if constexpr (std::is_same_v<Ref, TraySlotRef>) {
            // A tray array is declared once, so every slot gets the same text.
            for (Text& slot : c.*ref.field) slot = value.text;
          } else if constexpr (std::is_same_v<Ref, Text Configuration::*>) {
            c.*ref = value.text;
          } else if constexpr (std::is_same_v<Ref, std::uint32_t Configuration::*>) {
            // Colours and language land here; bcColor's computed default is read each time the
            // defaults are set.
            c.*ref = value.computed ? value.computed() : static_cast<std::uint32_t>(value.number);
          } else {
            c.*ref = static_cast<std::remove_reference_t<decltype(c.*ref)>>(value.number);
          }
        },
        field.ref);
  }
}

Configuration DefaultConfiguration() {
  Configuration config;
  SetDefaults(config);
  return config;
}

Configuration& Config() {
  static Configuration config = DefaultConfiguration();
  return config;
}

Text& CurrentFilePath() {
  static Text path;
  return path;
}

}  // namespace zl
