// The row actions: what a row's "..." button does. Every property list gets
// RunRowAction as its action handler; it runs the action the bound row names
// (RowAction) with the value panel: a popup of fixed entries at the button,
// the file dialog, the icon chooser, the colour picker, the position presets
// or the hardware-button chooser. Each chooser sets the chosen value the way
// the row's editor would, so the row commits it at once.
#pragma once

#include "settings/ui/value_panel.h"

namespace zl::ui {

// Runs the bound row's action. 1 when a file chooser set a value (the panel
// is repainted and the row redrawn), else 0. Nothing for a panel without a
// bound row.
int RunRowAction(ValuePanel& panel);

}  // namespace zl::ui
