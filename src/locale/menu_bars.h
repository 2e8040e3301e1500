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

// Undo and Redo of the menu editor: command ids that are also the ids of
// their texts.
inline constexpr unsigned kUndoCommand = 20528;
inline constexpr unsigned kRedoCommand = 20529;
// The menu editor's "Item" menu is the menu that holds Add.
inline constexpr unsigned kAddItemCommand = 20048;
// The main window's settings commands beside Undo and Redo: command ids
// that are also the ids of their texts.
inline constexpr unsigned kFindSettingCommand = 20700;
inline constexpr unsigned kChangedOnlyCommand = 20701;
// The main window's "Edit" menu is the menu that holds the menu editor.
inline constexpr unsigned kMenuEditorCommand = 20016;

// The program's own menu bar `id`; empty for an id it does not have.
std::vector<MenuEntry> BuiltinMenuBar(unsigned id);

// The language module's menu bar `id` when the module has one, otherwise
// the program's own: a module without that menu still gives the window its
// menu bar.
std::vector<MenuEntry> LookupMenuBar(unsigned id);

// The text of command `command` in menu bar `id` (LookupMenuBar), without
// "&" marks; empty when no entry carries that command.
Text MenuCommandText(unsigned id, unsigned command);

// The menu editor's menu bar (LookupMenuBar of kMenuEditorMenuBar) with
// "Undo" and "Redo" and a separator at the top of its "Item" menu, unless
// that menu holds them already.
std::vector<MenuEntry> MenuEditorMenuBar();

// The main window's menu bar (LookupMenuBar of kMainMenuBar) with "Undo",
// "Redo", "Find setting..." and "Show changed settings only" and a separator
// at the top of its "Edit" menu, each unless that menu holds it already.
std::vector<MenuEntry> MainMenuBar();

}  // namespace zl
