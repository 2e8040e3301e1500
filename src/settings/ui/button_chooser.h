// The hardware-button chooser: the action of every row of the Hardware
// Buttons page. It builds a command line for the bound button (a menu, a
// built-in command, a file, an item of the "New" menu), puts back the
// button's reset command or clears it, writes the registry at once and
// shows the page again, read anew from the registry.
#pragma once

namespace zl::ui {

class ValuePanel;

// Always 0: the page has been shown again where something changed.
int ButtonChooser(ValuePanel& panel);

}  // namespace zl::ui
