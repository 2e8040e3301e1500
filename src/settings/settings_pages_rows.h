// Helpers shared by the row tables of the settings pages.
#pragma once

#include <functional>
#include <span>

#include "config/configuration.h"
#include "settings/property_page.h"

namespace zl::pages {

inline constexpr std::uint32_t kText = kTextCapacity;            // 260
inline constexpr std::uint32_t kShortText = kShortTextCapacity;  // 80

// The binding of a row to a field of the configuration object.
template <class T>
std::function<RowValue()> Field(T Configuration::*field) {
  return [field] { return RowValue(&(Config().*field)); };
}

// A row table entry with the fill step that runs after the row is made and
// before it is added (choices from lists, working values).
struct PreparedRow {
  RowDefinition rowDefinition;
  void (*prepare)(PropertyRow&) = nullptr;
};

// Makes, prepares, refreshes and adds the rows of a table in order; returns 0.
std::int32_t AddPreparedRows(PageRows& rows, std::span<const PreparedRow> table);

}  // namespace zl::pages
