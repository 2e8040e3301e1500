// Text lookup by string-table id: the chosen language module first, then the
// program's own table.
#pragma once

#include "platform/text.h"

namespace zl {

// The text of `id`, whole (embedded line feeds kept); empty when neither the
// language module nor the built-in table has it.
Text LookupText(unsigned id);

}  // namespace zl
