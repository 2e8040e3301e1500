// Menu items as the bytes of their file lines (Windows-1252), made straight
// from an item's key and packed values, for the writer and for printing a
// menu: no line is composed as UTF-16 and converted back.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "menus/menu_item.h"

namespace zl {

class MenuLineBytes {
 public:
  // Appends the item's line as the menu file holds it, without line end:
  // the bytes of ToAnsi(item.line) with the line composed.
  void AppendLine(std::string& out, const MenuItem& item);

  // Appends, in UTF-8, the item's list text (ItemListText), a tab and its
  // composed line: what `zelmorctl menu dump` prints for an item.
  void AppendListRow(std::string& out, const MenuItem& item, bool hideFileTypes);

 private:
  // A shape's texts as file bytes. Shapes are looked up by address, so one
  // MenuLineBytes serves one list while its items live.
  struct ShapeBytes {
    std::string key;  // FieldText(key), as bytes
    std::size_t keyUnits = 0;
    std::array<std::string, MenuItem::kSlots> opens;  // " KEYWORD(" of each slot; empty: unused
    std::array<std::size_t, MenuItem::kSlots> keywordUnits{};
    std::size_t slots = 0;  // up to the last slot with a keyword
    std::string displayNameUtf8;  // FieldText(displayName)
    bool narrow = true;           // every text above has its code page bytes
  };
  const ShapeBytes& For(const ItemShape& shape);
  // The line's bytes into `line`; false when it holds a character the code
  // page cannot (its bytes would not give the item's text back).
  bool LineBytes(std::string& line, const MenuItem& item);
  // A composed line whose values are all kept as bytes, made into `line`
  // (room for twice a field); its size, 0 when the values are UTF-16.
  static std::size_t NarrowLine(char* line, const ItemData& data, const ShapeBytes& bytes);

  const ItemShape* last_ = nullptr;
  const ShapeBytes* lastBytes_ = nullptr;
  std::unordered_map<const ItemShape*, ShapeBytes> shapes_;
  std::string line_;
  char line_room_[2 * MenuItem::kFieldCapacity];
};

}  // namespace zl
