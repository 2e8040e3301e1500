// The program's own string table: every text the editor shows or writes,
// in English, addressed by its string-table id.
#pragma once

#include <span>

#include "platform/text.h"

namespace zl {

struct BuiltinString {
  unsigned id;
  const char16_t* text;
};

// The whole table, sorted by id, ids unique.
std::span<const BuiltinString> BuiltinStrings();

// The built-in text of `id`, or nullptr when the table has no such entry.
const char16_t* BuiltinText(unsigned id);

}  // namespace zl
