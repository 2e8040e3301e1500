#include "config/font_families.h"

namespace zl {
namespace {

FontFamilyList& Families() {
  static FontFamilyList list;
  return list;
}

}  // namespace

void FontFamilyList::Collect(const std::vector<Text>& reported) {
  for (const Text& name : reported) {
    if (names_.size() >= kMaxFamilies) break;
    names_.push_back(name.substr(0, kMaxNameLength));
  }
}

Text FontFamilyList::At(std::size_t position) const {
  return position < names_.size() ? names_[position] : Text();
}

bool CollectFontFamilies(const std::vector<Text>& reported) {
  Families().Collect(reported);
  return true;
}

std::size_t FontFamilyCount() { return Families().Count(); }

Text FontFamily(std::size_t position) { return Families().At(position); }

}  // namespace zl
