/*
 * Checks text lookup by numeric id: exact built-in strings, empty text or a null built-in pointer
 * for ids without text, and that an installed language module is asked before the built-in table.
 * TearDown removes any module, so a module set by one test cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "locale/builtin_strings.h"
#include "locale/language_module.h"
#include "locale/text_lookup.h"

namespace zl {
namespace {

class TextLookupTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguageModule(nullptr); }
};

TEST_F(TextLookupTest, BuiltinTextsAreExact) {
  struct Case {
    unsigned id;
    const char16_t* text;
  } cases[] = {
      {3, u"Yes"},
      {4, u"No"},
      {20, u"Delay time for startup (ms) "},            // trailing blank
      {26, u"Image file or  /TODAY or  /WALLPAPER"},    // doubled blanks
      {323, u"Show Keyboard "},
      {20442, u"Rotate screen (0\u00b0)"},
      {20463, u"Enable Cleartype "},
      {20466, u"Save screen default parameters.\n; Note: #sscreen parameters have priority as this parameters."},
      {20513, u"Example: #IB% #IP%\\n#IF% #IS[Storage Card]%."},  // backslash and n
      {20524, u"Menu \"Close task\""},
  };
  // Each mismatch is reported with its id. The cases keep trailing and doubled blanks, the degree
  // sign, an embedded newline and a literal backslash-n, so any trimming or unescaping in the
  // table shows up here.
  for (const auto& c : cases) EXPECT_EQ(LookupText(c.id), c.text) << c.id;
}

TEST_F(TextLookupTest, UnknownIdGivesEmptyText) {
  // LookupText gives empty text for a missing id, while BuiltinText below gives a null pointer
  // instead.
  EXPECT_EQ(LookupText(0), u"");
  EXPECT_EQ(LookupText(18), u"");
  EXPECT_EQ(LookupText(99999), u"");
  EXPECT_EQ(BuiltinText(20001), nullptr);  // a menu command id, not a text
}

TEST_F(TextLookupTest, EveryConfigurationCommentExists) {
  // Ids 20448 to 20489 inclusive are a run of 42 comment texts with no gap; the four ids on the
  // next line lie outside that run.
  for (unsigned id = 20448; id <= 20489; ++id) EXPECT_NE(BuiltinText(id), nullptr) << id;
  for (unsigned id : {20497u, 20520u, 20523u, 20526u}) EXPECT_NE(BuiltinText(id), nullptr) << id;
}

TEST_F(TextLookupTest, ModuleFirstThenBuiltin) {
  // The module maps 20448 to a translation, 4 to an empty string and 70000 to a text with no
  // built-in counterpart; its menu map is empty.
  SetLanguageModule(std::make_unique<LanguageModule>(
      std::map<unsigned, Text>{{20448, u"Men\u00fcdatei"}, {4, u""}, {70000, u"nur im Modul"}},
      std::map<unsigned, std::vector<MenuEntry>>{}));
  EXPECT_EQ(LookupText(20448), u"Men\u00fcdatei");
  EXPECT_EQ(LookupText(20449), u"Menu file for tap and hold on activation area");  // only built in
  EXPECT_EQ(LookupText(4), u"No");           // an empty module entry counts as missing
  EXPECT_EQ(LookupText(70000), u"nur im Modul");
  SetLanguageModule(nullptr);
  // With the module removed, 20448 falls back to its built-in English text.
  EXPECT_EQ(LookupText(20448), u"Menu file for tap on activation area");
}

}  // namespace
}  // namespace zl
