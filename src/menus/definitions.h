// The definitions file: the item templates that say which kinds of menu items
// exist, under which key, with which parameters and labels.
//
// "zelmor.%04x.def" (the editor's language id in four lower-case hex digits)
// with "zelmor.0000.def" as fallback. One template a line, fields separated
// by ";" (empty fields skipped): key; display name; then up to eight pairs of
// parameter keyword and label. A label holding ":FILE", ":FOLDER" or ":ICON"
// gives its slot that kind and ends where the marker begins.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "menus/menu_item.h"

namespace zl {

// Longest field of a definitions line.
constexpr std::size_t kDefinitionFieldLimit = 255;

// "zelmor.%04x.def" for a language id; "zelmor.0000.def" for 0.
Text DefinitionsFileName(unsigned languageId);

// The fields of a line split at ";": separators at the start and runs of
// separators count as one, so no field is empty. Each field is cut to
// kDefinitionFieldLimit characters. Splitting stops after `most` fields.
std::vector<Text> SplitDefinitionFields(TextView line, std::size_t most = SIZE_MAX);

// The template one line defines, or nothing when the line does not begin
// with "#" or lacks key or display name. Line ends are removed first.
std::optional<MenuItem> ReadDefinitionLine(TextView line);

// The templates of a definitions file's bytes, in line order.
TemplateSet ParseDefinitions(std::string_view bytes);

// Replaces `templates` with those of the definitions file `name` (the name
// itself when it names a device file, else the name in the program folder)
// and returns their number.
std::size_t LoadDefinitionsFile(TemplateSet& templates, TextView name);
std::size_t LoadDefinitionsHostFile(TemplateSet& templates, const std::filesystem::path& file);

// The template set for a language: its own definitions file, or the
// fallback "zelmor.0000.def" when that yields no template. 0 means neither
// could be used (the menu editor then reports DefinitionsFileName of the
// language).
std::size_t LoadTemplateSet(TemplateSet& templates, unsigned languageId);
// The same for the editor's language (`cfglang`).
std::size_t LoadTemplateSet(TemplateSet& templates);
// "zelmor.%04x.def" for the editor's language, the name a failure reports.
Text EditorDefinitionsFileName();

}  // namespace zl
