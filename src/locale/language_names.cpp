/*
 * Gives a 16-bit language code an English display name and a locale name for translation files,
 * from three constant tables. LanguageName runs a binary search on kNames, so that table must stay
 * sorted by code, and a static_assert checks this at compile time. LanguageDisplayName falls back
 * to the code in hexadecimal when the table lacks it. LocaleName tries exact regional codes first,
 * then the primary language in the low ten bits.
 */
#include "locale/language_names.h"

#include <algorithm>
#include <cstdio>

namespace zl {
namespace {

// A row of kNames. The name points at a string literal, so pointers returned by LanguageName stay
// valid for the whole run.
struct LanguageNameEntry {
  std::uint16_t code;
  const char16_t* name;
};

// Sorted by code.
constexpr LanguageNameEntry kNames[] = {
    {0x0401, u"Arabic (Saudi Arabia)"},
    {0x0402, u"Bulgarian (Bulgaria)"},
    {0x0403, u"Catalan (Catalan)"},
    {0x0404, u"Chinese (Traditional, Taiwan)"},
    {0x0405, u"Czech (Czech Republic)"},
    {0x0406, u"Danish (Denmark)"},
    {0x0407, u"German (Germany)"},
    {0x0408, u"Greek (Greece)"},
    {0x0409, u"English (United States)"},
    {0x040A, u"Spanish (Spain, Traditional Sort)"},
    {0x040B, u"Finnish (Finland)"},
    {0x040C, u"French (France)"},
    {0x040D, u"Hebrew (Israel)"},
    {0x040E, u"Hungarian (Hungary)"},
    {0x040F, u"Icelandic (Iceland)"},
    {0x0410, u"Italian (Italy)"},
    {0x0411, u"Japanese (Japan)"},
    {0x0412, u"Korean (Korea)"},
    {0x0413, u"Dutch (Netherlands)"},
    {0x0414, u"Norwegian, Bokm\u00e5l (Norway)"},
    {0x0415, u"Polish (Poland)"},
    {0x0416, u"Portuguese (Brazil)"},
    {0x0418, u"Romanian (Romania)"},
    {0x0419, u"Russian (Russia)"},
    {0x041A, u"Croatian (Croatia)"},
    {0x041B, u"Slovak (Slovakia)"},
    {0x041C, u"Albanian (Albania)"},
    {0x041D, u"Swedish (Sweden)"},
    {0x041E, u"Thai (Thailand)"},
    {0x041F, u"Turkish (Turkey)"},
    {0x0420, u"Urdu (Islamic Republic of Pakistan)"},
    {0x0421, u"Indonesian (Indonesia)"},
    {0x0422, u"Ukrainian (Ukraine)"},
    {0x0423, u"Belarusian (Belarus)"},
    {0x0424, u"Slovenian (Slovenia)"},
    {0x0425, u"Estonian (Estonia)"},
    {0x0426, u"Latvian (Latvia)"},
    {0x0427, u"Lithuanian (Lithuania)"},
    {0x0429, u"Persian (Iran)"},
    {0x042A, u"Vietnamese (Vietnam)"},
    {0x042B, u"Armenian (Armenia)"},
    {0x042D, u"Basque (Basque)"},
    {0x042F, u"Macedonian (Former Yugoslav Republic of Macedonia)"},
    {0x0436, u"Afrikaans (South Africa)"},
    {0x0437, u"Georgian (Georgia)"},
    {0x0438, u"Faroese (Faroe Islands)"},
    {0x0439, u"Hindi (India)"},
    {0x043E, u"Malay (Malaysia)"},
    {0x043F, u"Kazakh (Kazakhstan)"},
    {0x0441, u"Kiswahili (Kenya)"},
    {0x0443, u"Uzbek (Latin, Uzbekistan)"},
    {0x0445, u"Bengali (India)"},
    {0x0449, u"Tamil (India)"},
    {0x0456, u"Galician (Galician)"},
    {0x0801, u"Arabic (Iraq)"},
    {0x0804, u"Chinese (Simplified, PRC)"},
    {0x0807, u"German (Switzerland)"},
    {0x0809, u"English (United Kingdom)"},
    {0x080A, u"Spanish (Mexico)"},
    {0x080C, u"French (Belgium)"},
    {0x0810, u"Italian (Switzerland)"},
    {0x0813, u"Dutch (Belgium)"},
    {0x0814, u"Norwegian, Nynorsk (Norway)"},
    {0x0816, u"Portuguese (Portugal)"},
    {0x081A, u"Serbian (Latin, Serbia)"},
    {0x081D, u"Swedish (Finland)"},
    {0x0C01, u"Arabic (Egypt)"},
    {0x0C04, u"Chinese (Traditional, Hong Kong S.A.R.)"},
    {0x0C07, u"German (Austria)"},
    {0x0C09, u"English (Australia)"},
    {0x0C0A, u"Spanish (Spain, International Sort)"},
    {0x0C0C, u"French (Canada)"},
    {0x0C1A, u"Serbian (Cyrillic, Serbia)"},
    {0x1004, u"Chinese (Simplified, Singapore)"},
    {0x1007, u"German (Luxembourg)"},
    {0x1009, u"English (Canada)"},
    {0x100C, u"French (Switzerland)"},
    {0x1407, u"German (Liechtenstein)"},
    {0x1409, u"English (New Zealand)"},
    {0x140C, u"French (Luxembourg)"},
    {0x1809, u"English (Ireland)"},
    {0x1C09, u"English (South Africa)"},
    {0x2C0A, u"Spanish (Argentina)"},
    {0x4009, u"English (India)"},
};

// Codes must strictly increase, which also rejects a duplicate code; with equal codes the
// lower_bound in LanguageName would only ever reach the first of them.
constexpr bool Sorted() {
  for (std::size_t i = 1; i < std::size(kNames); ++i) {
    if (kNames[i - 1].code >= kNames[i].code) return false;
  }
  return true;
}
static_assert(Sorted(), "the language name table must be sorted by code");

// A row of kRegionalLocales or kLanguages; the name is a string literal copied into the returned
// std::string.
struct LocaleEntry {
  std::uint16_t code;
  const char* name;
};

// Codes whose region has translations of its own, and primary languages
// (the low ten bits of a code).
constexpr LocaleEntry kRegionalLocales[] = {
    {0x0404, "zh_TW"}, {0x0414, "nb"},    {0x0416, "pt_BR"}, {0x0804, "zh_CN"}, {0x0814, "nn"},
    {0x0816, "pt_PT"}, {0x0C04, "zh_HK"}, {0x1004, "zh_SG"}, {0x1404, "zh_MO"},
};
// Matched against the code masked with 0x3FF, so any region of a listed language maps here: 0x0807
// & 0x3FF is 0x007, which gives "de".
constexpr LocaleEntry kLanguages[] = {
    {0x01, "ar"}, {0x02, "bg"}, {0x03, "ca"}, {0x04, "zh"}, {0x05, "cs"}, {0x06, "da"}, {0x07, "de"},
    {0x08, "el"}, {0x09, "en"}, {0x0A, "es"}, {0x0B, "fi"}, {0x0C, "fr"}, {0x0D, "he"}, {0x0E, "hu"},
    {0x0F, "is"}, {0x10, "it"}, {0x11, "ja"}, {0x12, "ko"}, {0x13, "nl"}, {0x14, "nb"}, {0x15, "pl"},
    {0x16, "pt"}, {0x18, "ro"}, {0x19, "ru"}, {0x1A, "hr"}, {0x1B, "sk"}, {0x1C, "sq"}, {0x1D, "sv"},
    {0x1E, "th"}, {0x1F, "tr"}, {0x20, "ur"}, {0x21, "id"}, {0x22, "uk"}, {0x23, "be"}, {0x24, "sl"},
    {0x25, "et"}, {0x26, "lv"}, {0x27, "lt"}, {0x29, "fa"}, {0x2A, "vi"}, {0x2B, "hy"}, {0x2D, "eu"},
    {0x2F, "mk"}, {0x36, "af"}, {0x37, "ka"}, {0x38, "fo"}, {0x39, "hi"}, {0x3C, "ga"}, {0x3E, "ms"},
    {0x3F, "kk"}, {0x41, "sw"}, {0x43, "uz"}, {0x45, "bn"}, {0x49, "ta"}, {0x56, "gl"}, {0x91, "gd"},
};

}  // namespace

// The regional table is searched first, so 0x0416 gives "pt_BR" before the masked lookup could
// give "pt". Both searches are linear, so neither table needs an order. Code 0 masks to 0, which
// no row has, and the result is empty.
std::string LocaleName(std::uint16_t code) {
  for (const LocaleEntry& e : kRegionalLocales) {
    if (e.code == code) return e.name;
  }
  for (const LocaleEntry& e : kLanguages) {
    if (e.code == (code & 0x3FF)) return e.name;
  }
  return {};
}

const char16_t* LanguageName(std::uint16_t code) {
  // lower_bound returns the first entry whose code is not below `code`. For a code in a gap, such
  // as 0x0417, it lands on 0x0418, and the equality test below turns that into nullptr.
  const auto* it = std::lower_bound(std::begin(kNames), std::end(kNames), code,
                                    [](const LanguageNameEntry& e, std::uint16_t c) { return e.code < c; });
  return it != std::end(kNames) && it->code == code ? it->name : nullptr;
}

Text LanguageDisplayName(std::uint16_t code) {
  if (const char16_t* name = LanguageName(code)) return name;
  // A 16-bit value needs at most four hex digits plus the terminator, so eight bytes always
  // suffice. For example, 0x0417 is written as "417" because "%x" pads nothing.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(code));
  // The hex digits are plain ASCII, so the UTF-8 conversion keeps them unchanged.
  return FromUtf8(hex);
}

}  // namespace zl
