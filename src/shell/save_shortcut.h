// Save shortcut without its window: the two fields the window edits, its
// one page of rows, and the checks and the file it writes. A shortcut file
// holds exactly "1#" and a Zelmor command, the handheld's shortcut form,
// so that tapping it runs the command.
#pragma once

#include <span>

#include "settings/property_page.h"

namespace zl {

inline constexpr std::uint32_t kShortcutFieldCapacity = 260;  // units with terminator

// The editor-wide shortcut fields, cleared whenever the window opens.
struct ShortcutFields {
  Text command;
  Text file;
};
ShortcutFields& Shortcut();

// Label ids of the window's page and rows.
inline constexpr unsigned kSaveShortcutPage = 49;  // "Save Shortcut"
inline constexpr unsigned kShortcutCommandLabel = 50;  // "Zelmor command"
inline constexpr unsigned kShortcutFileLabel = 51;     // "Shortcut filename"

// The page's rows: the command (command chooser) and the file name
// (shortcut-file chooser), both bound to the fields above.
std::span<const RowDefinition> SaveShortcutRows();
std::int32_t FillSaveShortcutPage(PageRows& rows);

// The label of the first empty field, in the order they are checked
// (command, then file name); 0 when both are filled.
unsigned MissingShortcutField();

// Appends ".lnk" to the file name unless it holds it anywhere, then
// replaces that file with "1#" + command. False when it cannot be written.
bool SaveShortcutFile();

}  // namespace zl
