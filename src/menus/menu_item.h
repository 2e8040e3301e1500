// The menu item record: one fixed layout for the items of a menu and for the
// item templates of the definitions file, and the small operations on it.
//
// A template names the keyword that starts a line of its kind (the key, for
// example "#cmd") and up to eight parameter slots (keyword, label, kind). An
// item made from a template carries values in its slots and a line composed
// from key and values: "#cmd  #NAME(Notes)  #PATH(\Windows\notes.exe) ". An
// item with an empty key is a raw line, carried through exactly as read.
// An item refers to its template's shape instead of copying it and keeps
// only its own values (menu_item_fields.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "menus/menu_item_fields.h"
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
  static constexpr std::size_t kSlots = kMenuItemSlots;
  // The longest line the menu program takes whole.
  static constexpr std::size_t kLineLimit = kFieldCapacity - 1;

  // Views of the item's one block (see menu_item_fields.h), used as the
  // texts and arrays they stand for.
  union {
    item_fields::ShapeField<item_fields::ShapeText::kKey> key;  // "#cmd"; empty for a raw line
    item_fields::ShapeField<item_fields::ShapeText::kDisplayName> displayName;  // from the template
    item_fields::LineField line;  // the item as written to the menu file, without line end
    item_fields::SlotsField<item_fields::SlotText::kKeyword> keywords;  // "#PATH"; empty: slot not used
    item_fields::SlotsField<item_fields::SlotText::kLabel> labels;      // prompt of each slot
    item_fields::ValuesField values;  // empty: parameter not given
    item_fields::KindsField kinds;
  };

  MenuItem();
  explicit MenuItem(std::unique_ptr<ItemData> data);
  MenuItem(const MenuItem& other);
  MenuItem(MenuItem&& other) noexcept;
  MenuItem& operator=(const MenuItem& other);
  MenuItem& operator=(MenuItem&& other) noexcept;
  ~MenuItem();

  bool IsRawLine() const { return key.empty(); }
  bool operator==(const MenuItem& other) const;

  const ItemData& Data() const { return *key.data_; }
  ItemData& Data() { return *key.data_; }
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
// each slot with keyword and value " KEYWORD(value) ". A raw line, and a
// line kept as read, is left as it is. Nothing is ever left out: a line
// longer than kLineLimit is composed whole (the item editor refuses values
// that make one; adding a very long path can).
void ComposeLine(MenuItem& item);

// The length of the line ComposeLine makes of the item's key and values.
std::size_t ComposedLength(const MenuItem& item);

// Keeps `line`, read from a file, as the item's line when it or the line
// composed from it is longer than kLineLimit (its values may not even have
// been read whole); true when it was kept. The item then writes back
// exactly as read until one of its values changes.
bool KeepLongLineAsRead(MenuItem& item, TextView line);
bool KeptAsRead(const MenuItem& item);

// The text that stands for the item in the menu editor's list: its NAME
// value, else the file name of its PATH value (without extension when file
// types are hidden), else its TEXT value, else the display name.
Text ItemListText(const MenuItem& item, bool hideFileTypes);

}  // namespace zl
