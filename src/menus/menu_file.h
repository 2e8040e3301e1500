// Menu files (*.zmm): one item a line, 8-bit text, CR LF line ends. A line
// that begins with "#" and matches a template is taken apart into parameter
// values and written back in the template's canonical form; one that begins
// with "#" and matches none is a raw line, carried through unchanged; every
// other line (blank, comment) is dropped on reading.
#pragma once

#include <filesystem>
#include <string_view>

#include "menus/menu_item.h"

namespace zl {

// Replaces `list` with the items of the menu file `name`: the name itself
// when it names an existing file on the device, else the name in the program
// folder. A file that is missing, a folder or unreadable gives an empty list.
void LoadMenuFile(MenuList& list, TextView name, const TemplateSet& templates);

// Writes every item, its line composed first, to `name`: the name itself
// when it holds a "\", else the name in the program folder. The file is
// replaced atomically; false when it could not be written (read-only, no
// such folder), and the old file is then left whole.
bool SaveMenuFile(MenuList& list, TextView name);

// The same on host files, for the command-line tool.
void LoadMenuHostFile(MenuList& list, const std::filesystem::path& file, const TemplateSet& templates);
bool SaveMenuHostFile(MenuList& list, const std::filesystem::path& file);

// The items of a menu file's bytes, and the bytes of a menu (lines composed).
MenuList ParseMenuText(std::string_view bytes, const TemplateSet& templates);
std::string MenuFileBytes(MenuList& list);

// The item one file line stands for, or nothing when the line is no item
// (its first character is not "#"). Line ends are removed first.
std::optional<MenuItem> ReadMenuLine(TextView line, const TemplateSet& templates);

}  // namespace zl
