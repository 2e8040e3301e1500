// The menu program's built-in commands as the editor offers them: three
// tables of (command text, label id). The menu editor's "Command ..." popup
// uses the menu-command table, the hardware-button chooser the
// button-command table, and the command rows of the settings pages the
// row-command table. They share most entries; the button-command table
// gives the commands that show a menu as full requests
// ("#DISPLAY #MENU(#TOP)") and "Save Screen" as "#ISSCREEN".
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/text.h"

namespace zl {

struct CommandEntry {
  const char16_t* command;
  unsigned labelId;
};

enum class CommandTable { Menu, Button, Row };

// The whole table in popup order (position 1 is element 0).
std::span<const CommandEntry> Commands(CommandTable table);

// The entry at a 1-based position; nothing outside 1 to the table's size
// (a dismissed popup).
std::optional<CommandEntry> CommandAt(CommandTable table, int position);

// The label shown for an entry: the language module's text of its id, or
// the program's own.
Text CommandLabel(const CommandEntry& entry);

// "menu", "button", "row".
const char* CommandTableName(CommandTable table);
std::optional<CommandTable> CommandTableFromName(std::string_view name);

}  // namespace zl
