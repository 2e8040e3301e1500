// The menu item record: one fixed layout for the items of a menu and for the
// item templates of the definitions file, and the small operations on it.
//
// A template names the keyword that starts a line of its kind (the key, for
// example "#cmd") and up to eight parameter slots (keyword, label, kind). An
// item made from a template carries values in its slots and a line composed
// from key and values: "#cmd  #NAME(Notes)  #PATH(\Windows\notes.exe) ". An
// item with an empty key is a raw line, carried through exactly as read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text.h"

namespace zl {

// Kind of a parameter slot: what its value holds and which chooser the item
// editor offers for it.
enum ParameterKind : std::int32_t {
  kParameterText = 0,    // free text
  kParameterFile = 1,    // full path of a file
  kParameterFolder = 2,  // full path of a folder
  kParameterIcon = 3,    // icon library path, "?", icon index ("%s?%d")
};

struct MenuItem {
  // Every text field holds at most kFieldCapacity - 1 characters.
  static constexpr std::size_t kFieldCapacity = 260;
  static constexpr std::size_t kSlots = 8;

  Text key;          // "#cmd"; empty for a raw line
  Text displayName;  // name of the item's kind, from the template
  Text line;         // the item as written to the menu file, without line end
  std::array<Text, kSlots> keywords;  // "#PATH"; empty: slot not used
  std::array<Text, kSlots> labels;    // prompt of each slot
  std::array<Text, kSlots> values;    // empty: parameter not given
  std::array<std::int32_t, kSlots> kinds{};

  bool IsRawLine() const { return key.empty(); }
  bool operator==(const MenuItem&) const = default;
};

// A menu: items in file order. A template set: templates in the order of the
// definitions file.
using MenuList = std::vector<MenuItem>;
using TemplateSet = std::vector<MenuItem>;

// Text cut to the capacity of a record field.
Text FieldText(TextView text);

// The first template whose key equals `text`, both with every blank removed
// and compared without regard to case; nullptr when none does.
const MenuItem* FindTemplate(const TemplateSet& templates, TextView text);

// Makes `item` a copy of `templ` with each slot's value taken from `line`
// (the keyword's bracketed value, or empty) and a freshly composed line.
// False, and `item` untouched, when line or template is missing. The line
// may be the item's own.
bool ApplyTemplate(MenuItem& item, std::optional<TextView> line, const MenuItem* templ);

// Sets the value of the first slot whose keyword equals `keyword` (without
// regard to case) and returns its number (0 for slot 1); -1 and no change
// when no slot has it. The caller composes the line afterwards.
int SetParameterValue(MenuItem& item, TextView keyword, TextView value);

// Rebuilds the line from key and values: the key and one blank, then for
// each slot with keyword and value " KEYWORD(value) ". A raw line is left
// as it is. A parameter that would make the line longer than its field is
// left out, so the line never holds half a parameter.
void ComposeLine(MenuItem& item);

// The text that stands for the item in the menu editor's list: its NAME
// value, else the file name of its PATH value (without extension when file
// types are hidden), else its TEXT value, else the display name.
Text ItemListText(const MenuItem& item, bool hideFileTypes);

}  // namespace zl
