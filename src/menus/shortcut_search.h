// The files below the device's Start Menu folder, for the shortcut chooser:
// a depth-first walk that lists every file that is not hidden, in folders
// hidden or not, and the text each file stands for in the chooser's list.
#pragma once

#include <vector>

#include "platform/text.h"

namespace zl {

// Longest device path the chooser hands out; longer ones are not listed,
// since a path cut to fit would name another file.
inline constexpr std::size_t kShortcutPathLimit = 259;
// Folders deeper than this below the start folder are not searched.
inline constexpr int kShortcutFolderDepth = 32;

// Every file below `folder` (a device folder), depth first, each folder's
// entries in name order: full device paths. Hidden files (names beginning
// with ".") are left out, hidden folders are searched. Links that lead out
// of the device are not followed, and a folder reached a second time (a
// link looping back) is searched once. A folder that cannot be read adds
// nothing.
std::vector<Text> FindShortcuts(TextView folder);

// The text a found file stands for: the part of the path after its last
// "\"; with file types hidden, without its extension (a dot in a folder
// name does not count).
Text ShortcutListText(TextView path, bool hideFileTypes);

// Positions of `texts` in the chooser's list order: ascending by text
// without regard to case, equal texts in their original order.
std::vector<std::size_t> ShortcutListOrder(const std::vector<Text>& texts);

}  // namespace zl
