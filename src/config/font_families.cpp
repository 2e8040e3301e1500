/*
 * Keeps one process-wide family list, filled through CollectFontFamilies and read by position.
 */
#include "config/font_families.h"

#include <algorithm>

#include "platform/text_ops.h"

namespace zl {
namespace {

FontFamilyList& Families() {
  static FontFamilyList list;
  return list;
}

}  // namespace

void FontFamilyList::Collect(const std::vector<Text>& reported) {
  for (const Text& name : reported) {
    // Once 50 names are held, the rest of the report is dropped.
    if (names_.size() >= kMaxFamilies) break;
    // The name is cut before the duplicate check, so two names that differ only after 31
    // characters count as one.
    const Text cut = name.substr(0, kMaxNameLength);
    const bool listed = std::any_of(names_.begin(), names_.end(),
                                    [&](const Text& known) { return CompareNoCase(known, cut) == 0; });
    if (!listed) names_.push_back(cut);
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
