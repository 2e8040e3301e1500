// Menu bars of the editor's windows: the language module's menu resource,
// else the program's own.
#pragma once

#include <vector>

#include "locale/menu_entry.h"

namespace zl {

// Menu resource ids of the editor's menu bars.
enum MenuBarId : unsigned {
  kMainMenuBar = 20361,        // main window: File and Edit
  kMenuEditorMenuBar = 126,    // menu editor: Menu and Item
  kSaveCancelMenuBar = 128,    // Save shortcut window: Save and Cancel
  kFileDialogMenuBar = 158,    // file dialog: Action and Tools
};

// The program's own menu bar `id`; empty for an id it does not have.
std::vector<MenuEntry> BuiltinMenuBar(unsigned id);

// The language module's menu bar `id` when the module has one, otherwise
// the program's own: a module without that menu still gives the window its
// menu bar.
std::vector<MenuEntry> LookupMenuBar(unsigned id);

}  // namespace zl
