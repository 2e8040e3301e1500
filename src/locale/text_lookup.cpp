/*
 * Resolves string ids from the language module before the built-in table, and fills message forms.
 */
#include "locale/text_lookup.h"

#include "locale/builtin_strings.h"
#include "locale/language_module.h"

namespace zl {

Text LookupText(unsigned id) {
  if (const LanguageModule* module = CurrentLanguageModule()) {
    if (const Text* text = module->Find(id)) return *text;
  }
  if (const char16_t* text = BuiltinText(id)) return text;
  return Text();
}

Text FillText(TextView form, TextView value) {
  Text text(form);
  // Only the first "%s" is replaced, so one appearing inside the value stays as text.
  if (const auto at = text.find(u"%s"); at != Text::npos) text.replace(at, 2, value);
  if (text.size() > kMostMessageCharacters) text.resize(kMostMessageCharacters);
  return text;
}

}  // namespace zl
