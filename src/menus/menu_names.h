// Menu names as the menu editor's name box shows them, and the files they
// stand for: a menu is known by its file name in the program folder without
// the extension ".zmm".
#pragma once

#include <optional>
#include <vector>

#include "platform/text.h"

namespace zl {

// The names of the menu files in the program folder ("*.zmm", any case),
// each with everything from its first ".zmm" on removed, sorted without
// regard to case.
std::vector<Text> MenuNames();

// The name with ".zmm" appended unless it holds ".zmm" (any case) already.
Text MenuFileName(TextView name);
// Where Save writes a name: MenuFileName, in the program folder unless it
// holds a "\".
Text MenuSavePath(TextView name);
// Where Delete looks: the program folder, "\", the name and ".zmm" (always
// appended). Nothing for a name holding "\" or "/", which would lead out of
// the program folder.
std::optional<Text> MenuDeletePath(TextView name);
// Deletes that file when it is a file that may be written; false when
// nothing was deleted.
bool DeleteMenuFile(TextView name);

}  // namespace zl
