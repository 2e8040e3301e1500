// Text lookup by string-table id: the chosen language module first, then the
// program's own table.
#pragma once

#include "platform/text.h"

namespace zl {

// The text of `id`, whole (embedded line feeds kept); empty when neither the
// language module nor the built-in table has it.
Text LookupText(unsigned id);

// Messages longer than this are cut.
inline constexpr std::size_t kMostMessageCharacters = 1023;

// A message form with its "%s" filled (the first one; a form without one is
// taken as it is), cut to kMostMessageCharacters.
Text FillText(TextView form, TextView value);
// The same with the form looked up by id.
inline Text LookupFilled(unsigned id, TextView value) { return FillText(LookupText(id), value); }

}  // namespace zl
