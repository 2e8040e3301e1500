// Which field of the configuration object a row edits, whichever way the row
// reaches it (bound to the field, to one tray slot, or holding a colour text
// of its own that it stores into its field), so that the field's declaration
// (directive, default, comment) is at hand for the row.
#pragma once

#include "config/config_fields.h"
#include "settings/property_row.h"

namespace zl {

// The declaration of the field of Config() that `row` edits; nothing for a
// row that edits something else (program switches, registry values).
const ConfigField* RowField(const PropertyRow& row);

}  // namespace zl
