// Names of languages by their 16-bit platform language code, from a fixed
// table of common codes (the names the platform gives in English).
#pragma once

#include <cstdint>
#include <string>

#include "platform/text.h"

namespace zl {

// The name of `code`, or nullptr when the table does not know it.
const char16_t* LanguageName(std::uint16_t code);

// The name of `code`, or the code in lower-case hexadecimal without leading
// zeros ("%x") when the table does not know it.
Text LanguageDisplayName(std::uint16_t code);

// The locale name of `code` as translation files are named: the language
// ("de" for any German), with the region where the translations tell the
// regions apart ("pt_BR", "zh_TW", "nn"); empty when the language is not
// known.
std::string LocaleName(std::uint16_t code);

}  // namespace zl
