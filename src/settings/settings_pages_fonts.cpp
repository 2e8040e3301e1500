// The Fonts page: the menu font's name from the font family list, the two
// font sizes and the font type as choices of their own, ClearType.
#include <string>

#include "config/font_families.h"
#include "settings/settings_pages.h"
#include "settings/settings_pages_rows.h"

namespace zl {
namespace {

using pages::Field;
using C = Configuration;

constexpr int kSmallestFontSize = 4;
constexpr int kLargestFontSize = 45;
constexpr std::uint32_t kFontNameCapacity = 32;

// The font type letters in the order of the choices "Normal/Bold/Italic".
constexpr char16_t kFontTypes[] = {u'N', u'B', u'I'};

std::int32_t StoreMenuFontSize(PropertyRow& row) {
  Config().fontSize = row.smallValue + kSmallestFontSize;
  return 0;
}

std::int32_t StoreIndicatorFontSize(PropertyRow& row) {
  Config().batteryFontSize = row.smallValue + kSmallestFontSize;
  return 0;
}

std::int32_t StoreFontType(PropertyRow& row) {
  const auto index = static_cast<std::size_t>(row.smallValue);
  if (index < std::size(kFontTypes)) Config().fontType = kFontTypes[index];
  return 0;
}

std::int8_t FontTypeIndex(char16_t type) {
  if (type == u'B') return 1;
  if (type == u'I') return 2;
  return 0;
}

// A small value cut to 8 bits, as the byte rows keep it.
std::int8_t Byte(std::int32_t value) { return static_cast<std::int8_t>(value); }

void AddFontSizes(PropertyRow& row) {
  for (int size = kSmallestFontSize; size <= kLargestFontSize; ++size) {
    row.AddChoice(FromUtf8(std::to_string(size)));
  }
}

// Fill steps run after a row is made and before it is added.
void AddFontFamilies(PropertyRow& row) {
  for (std::size_t f = 0; f < FontFamilyCount(); ++f) row.AddChoice(FontFamily(f));
}

void PrepareMenuFontSize(PropertyRow& row) {
  row.smallValue = Byte(Config().fontSize - kSmallestFontSize);
  AddFontSizes(row);
}

void PrepareIndicatorFontSize(PropertyRow& row) {
  row.smallValue = Byte(Config().batteryFontSize - kSmallestFontSize);
  AddFontSizes(row);
}

void PrepareFontType(PropertyRow& row) { row.smallValue = FontTypeIndex(Config().fontType); }

const pages::PreparedRow kFontRows[] = {
    {{.kind = RowKind::kTextFromList, .label = 11, .value = Field(&C::fontName),
      .capacity = kFontNameCapacity, .description = 11},
     AddFontFamilies},
    {{.kind = RowKind::kByteChoice, .label = 12, .afterCommit = StoreMenuFontSize},
     PrepareMenuFontSize},
    {{.kind = RowKind::kByteChoice, .label = 20127, .afterCommit = StoreIndicatorFontSize},
     PrepareIndicatorFontSize},
    {{.kind = RowKind::kByteChoice, .label = 13, .description = 13, .choices = 14,
      .afterCommit = StoreFontType},
     PrepareFontType},
    {{.kind = RowKind::kYesNo9, .label = 15, .value = Field(&C::clearType)}, nullptr},
};

}  // namespace

std::int32_t FillFontsPage(PageRows& rows) { return pages::AddPreparedRows(rows, kFontRows); }

}  // namespace zl
