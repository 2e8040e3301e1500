// The rules of the file commands that need no window: the names of the
// configuration and shortcut files, which file Save writes, the default
// configuration value the menu program reads, the shortcut file, and the
// host's text editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace zl {

inline constexpr char16_t kConfigurationFilter[] = u"*.zcf";
inline constexpr char16_t kConfigurationExtension[] = u".zcf";
inline constexpr char16_t kShortcutFilter[] = u"*.lnk";
inline constexpr char16_t kShortcutExtension[] = u".lnk";
// A shortcut file holds this, filled with the command: the handheld's
// shortcut form, which runs the command.
inline constexpr char16_t kShortcutForm[] = u"1#%s";
// The caption of the file commands' own message boxes.
inline constexpr char16_t kEditorCaption[] = u"ZelmorCfg";

// `path` with `extension` appended unless it holds the extension anywhere,
// without regard to case ("a.ZCF" and "a.zcf.old" stay as they are); cut to
// a path's capacity.
Text WithExtension(TextView path, TextView extension);

// The file Save writes for the current file path: the path itself when it
// names a file, else the path in the program folder when that names a
// file; nothing when neither does (Save then turns into Save as).
std::optional<Text> ExistingConfigurationFile(TextView currentFile);

// The default configuration: `CmdLine` of the menu program's key, written
// "#config(%s)" with the path (also an empty one), or empty for the
// standard file. True when the value was stored (a store that cannot be
// parsed or written is left as it is).
bool StoreDefaultConfiguration(TextView path);
bool StoreStandardConfiguration();
Text DefaultConfigurationValue(TextView path);

// Replaces the file at `devicePath` with exactly "1#" + command, 8-bit
// text without a line end, atomically. False, with errno saying why, when
// it cannot be written; the old file then stays whole.
bool WriteShortcutFile(TextView devicePath, TextView command);

// The host's text editor for a host file, as an argument vector (program
// first): $VISUAL (`visual`) split at blanks with the file appended, or
// "xdg-open FILE" when it is empty. $EDITOR is not used: it usually names a
// program that needs a terminal.
std::vector<std::string> TextEditorCommand(std::string_view visual, const std::string& hostFile);
// Starts the text editor on a device file, never through a shell. When it
// cannot be started (or the file has no host path) it writes one line to
// standard error and returns false; the window reports nothing.
bool StartTextEditor(TextView devicePath);

}  // namespace zl
