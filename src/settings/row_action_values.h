// The values the row actions store, free of any window system: how a chosen
// file, folder, icon, command or "New" menu name becomes the text of a row,
// and the fixed entries of the picture choosers.
#pragma once

#include <span>

#include "platform/text.h"

namespace zl {

// A file in the program folder (its folder, the text before the last "\",
// equal to the program folder without regard to case) as its bare name; any
// other file with its full path.
Text ProgramFolderRelative(TextView path);

// "OPEN:" and the path, unless the path holds ".zmm" anywhere (any case):
// then the path itself.
Text CommandFileValue(TextView path);

// The folder with a trailing "\" (the file dialog returns folders without).
Text FolderValue(TextView folder);

// The name with ".lnk" appended unless it holds ".lnk" anywhere (any case).
Text ShortcutFileValue(TextView name);

// "%s?%d": the icon library and the icon id; the default library (empty)
// gives a value that begins with "?".
Text TrayIconValue(TextView library, int id);

// The command lines that start the menu program or open a file, as the
// hardware buttons and the Save shortcut command hold them (whole: the
// hardware-button chooser cuts them to its 255 characters, a row to its
// capacity).
enum class CommandLineForm {
  kMenu,     // ":ZELMOR #DISPLAY #MENU(%s)" with the path of a menu file
  kCommand,  // ":ZELMOR %s" with a command keyword
  kNewMenu,  // ":ZELMOR #MENUNEW #NAME(%s)" with the name of a "New" menu item
  kFile,     // "\"%s\"" with the path of any file
};
Text CommandLine(CommandLineForm form, TextView argument);

// The entries of the date and time picture choosers, in popup order.
std::span<const char16_t* const> DatePictures();
std::span<const char16_t* const> TimePictures();

}  // namespace zl
