/*
 * Finds a row's configuration field by looking up, in Config(), the address the row writes to.
 */
#include "settings/row_field.h"

#include <variant>

namespace zl {

const ConfigField* RowField(const PropertyRow& row) {
  // A colour row's bound value is its own text, so its colour target names the field.
  if (row.colourTarget) return FindConfigFieldAt(Config(), row.colourTarget);
  const void* bound = std::visit(
      [](auto p) -> const void* {
        // An unbound row (monostate) gives null, so it has no field.
        if constexpr (std::is_pointer_v<decltype(p)>) {
          return p;
        } else {
          return nullptr;
        }
      },
      row.value);
  return bound ? FindConfigFieldAt(Config(), bound) : nullptr;
}

}  // namespace zl
