/*
 * Checks the configuration layer: DefaultConfiguration and SetDefaults, the text form of colours,
 * reading a system colour from the device registry, the capped font family list, and the table of
 * config fields. That table ties each Configuration member to its directive, default, comment,
 * text form and address. Tests that touch the registry run inside a test::TempDevice. The field
 * tests write values with SetFieldFromText and read them back with FieldValueText, so the two must
 * agree on each form's spelling.
 */
#include "config/configuration.h"

#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "config/colour.h"
#include "config/config_fields.h"
#include "config/font_families.h"
#include "test_support.h"

namespace zl {
namespace {

TEST(SetDefaults, KeepsMainMenuAndPanelAnchorsAndResetsTheRest) {
  Configuration c = DefaultConfiguration();
  EXPECT_EQ(c.fontName, u"Tahoma");
  EXPECT_EQ(c.fontType, u'B');
  EXPECT_EQ(c.spColor, 0xFFFFFFFFu);
  EXPECT_EQ(c.sepLineHeight, 3);
  EXPECT_EQ(c.notifySound, u"\\WINDOWS\\Infend.wav");
  EXPECT_EQ(c.menuFile, u"");

  // The copy holds every default, so after SetDefaults only the menu file and both icon panel
  // anchors may differ from it. fontSize, the tray command, trayCount and dateFormat go back to
  // their defaults.
  const Configuration defaults = c;
  c.menuFile = u"main.zmm";
  c.iconsPanelFromRight = 1;
  c.iconsPanelFromBottom = 1;
  c.fontSize = 33;
  c.trayCommand[7] = u"x";
  c.trayCount = 8;
  c.dateFormat = u"yy";
  SetDefaults(c);
  Configuration want = defaults;
  want.menuFile = u"main.zmm";
  want.iconsPanelFromRight = 1;
  want.iconsPanelFromBottom = 1;
  EXPECT_EQ(c, want) << DescribeDifferences(c, want);
}

// Red is the low byte and blue the third, so "0,200,255" gives 0xFFC800. Commas, semicolons and
// blanks separate, and a run of them counts once. Each piece keeps only its low byte: 300 becomes
// 0x2C, -1 becomes 0xFF and 256 becomes 0. Digits are read up to the first other character ("7x"
// is 7), a fourth piece is dropped, and missing pieces are 0.
TEST(ColourFromText, Cases) {
  const std::pair<const char16_t*, Colour> cases[] = {
      {u"0,200,255", 0xFFC800}, {u"0;200;255", 0xFFC800}, {u"0 200 255", 0xFFC800},
      {u",, 0 ,;200;;255", 0xFFC800}, {u"255", 0x0000FF}, {u"", 0}, {u"abc", 0},
      {u"300,0,0", 0x00002C}, {u"-1,256,1", 0x0100FF}, {u"1,2,3,4", 0x030201},
      {u"\t7x,8", 0x000807},
  };
  for (auto [text, colour] : cases) EXPECT_EQ(ColourFromText(text), colour) << ToUtf8(text);
  // Only the first 79 characters are read.
  EXPECT_EQ(ColourFromText(Text(77, u' ') + u"12,34"), 12u);
}

// Red is written first from the low byte: 0x9C2400 gives 0 red, 0x24 = 36 green and 0x9C = 156
// blue.
TEST(ColourToText, DropsTheTopByte) {
  EXPECT_EQ(ColourToText(0xFFFFFFFF), u"255,255,255");
  EXPECT_EQ(ColourToText(0x9C2400), u"0,36,156");
  EXPECT_EQ(ColourToText(0), u"0,0,0");
}

// Without a stored value the built-in colours apply. A binary value of exactly four bytes gives
// its first three as red, green and blue, so 10 20 30 40 becomes 0x302010, and
// DefaultConfiguration uses it for bcColor. Three bytes or a DWORD fall back.
TEST(SystemColour, FallsBackWithoutAFourByteBinaryValue) {
  test::TempDevice device;
  EXPECT_EQ(SystemColour(8), 0x9C2400u);
  EXPECT_EQ(SystemColour(3), 0u);
  auto& reg = device.Dev().Registry();
  const Text key = u"SOFTWARE\\Microsoft\\Color";
  if (!reg.Set(Hive::LocalMachine, key, u"8", RegValue::Binary({0x10, 0x20, 0x30, 0x40}))) {
    GTEST_SKIP() << "the registry store cannot be written yet";
  }
  EXPECT_EQ(SystemColour(8), 0x302010u);
  EXPECT_EQ(DefaultConfiguration().bcColor, 0x302010u);
  reg.Set(Hive::LocalMachine, key, u"8", RegValue::Binary({1, 2, 3}));
  EXPECT_EQ(SystemColour(8), 0x9C2400u);
  reg.Set(Hive::LocalMachine, key, u"8", RegValue::Dword(0x123456));
  EXPECT_EQ(SystemColour(8), 0x9C2400u);
}

// Only the first 50 of the 60 names are kept, in the order given, each cut to 31 characters. An
// index past the end reads as empty, and once the list is full further Collect calls add nothing.
TEST(FontFamilyList, KeepsTheFirst50InReportedOrderCutTo31) {
  std::vector<Text> reported;
  for (int i = 0; i < 60; ++i) reported.push_back(u"Family " + FromUtf8(std::to_string(i)));
  reported[0] = Text(40, u'x');
  FontFamilyList list;
  list.Collect(reported);
  EXPECT_EQ(list.Count(), 50u);
  EXPECT_EQ(list.At(0), Text(31, u'x'));
  EXPECT_EQ(list.At(49), u"Family 49");
  EXPECT_EQ(list.At(50), u"");
  list.Collect({u"more"});
  EXPECT_EQ(list.Count(), 50u);
}

// A family reported again (the font database reports one per foundry) is
// listed once, where it came first; repeats do not count towards the 50.
TEST(FontFamilyList, ListsEachFamilyOnce) {
  // Repeats compare without regard to case, so "nimbus sans" is dropped. Two distinct names come
  // first, so 48 "Family" names fill the list and it ends at "Family 47".
  std::vector<Text> reported = {u"Nimbus Sans", u"DejaVu Sans", u"nimbus sans", u"Nimbus Sans"};
  for (int i = 0; i < 60; ++i) reported.push_back(u"DejaVu Sans");
  for (int i = 0; i < 60; ++i) reported.push_back(u"Family " + FromUtf8(std::to_string(i)));
  FontFamilyList list;
  list.Collect(reported);
  EXPECT_EQ(list.Count(), 50u);
  EXPECT_EQ(list.At(0), u"Nimbus Sans");
  EXPECT_EQ(list.At(1), u"DejaVu Sans");
  EXPECT_EQ(list.At(2), u"Family 0");
  EXPECT_EQ(list.At(49), u"Family 47");
}

TEST(ConfigFields, ListsEveryFieldOnceInDeclarationOrder) {
  const auto& fields = ConfigFields();
  // 88 fields, the two tray arrays expanded into 8 slots each.
  EXPECT_EQ(fields.size(), 88u - 2u + 16u);
  EXPECT_EQ(fields.front().name, "fontSize");
  EXPECT_EQ(fields.back().name, "menuFile");
  // Slot names count from 1, so trayCommand[7] is "trayCommand[8]" and a ninth slot does not
  // exist.
  EXPECT_EQ(FindConfigField("trayIcon[9]"), nullptr);
  // Every entry reaches its own member: give each a distinct value, then
  // every value must still read back as set.
  Configuration c = DefaultConfiguration();
  std::vector<std::string> values;
  // Each value is unique to position n and spelled as FieldValueText returns it. Integers are
  // decimal, colours take eight upper-case hex digits, hex fields take four lower-case hex digits,
  // and text fields take "v" plus n. Every Character field takes "I".
  for (std::size_t n = 0; n < fields.size(); ++n) {
    char buffer[32];
    switch (fields[n].form) {
      case FieldForm::Integer: std::snprintf(buffer, sizeof buffer, "%zu", 1000 + n); break;
      case FieldForm::Colour: std::snprintf(buffer, sizeof buffer, "0x%08zX", 0x10000 + n); break;
      case FieldForm::Hex: std::snprintf(buffer, sizeof buffer, "0x%04zx", 0x400 + n); break;
      case FieldForm::Character: std::snprintf(buffer, sizeof buffer, "I"); break;
      default: std::snprintf(buffer, sizeof buffer, "v%zu", n);
    }
    values.push_back(buffer);
    ASSERT_EQ(SetFieldFromText(c, fields[n], values.back()), std::nullopt) << fields[n].name;
  }
  for (std::size_t n = 0; n < fields.size(); ++n) {
    EXPECT_EQ(FieldValueText(c, fields[n]), values[n]) << fields[n].name;
  }
}

// A field's name, directive, default and comment come from its one
// declaration.
TEST(ConfigFields, CarryTheirDirectiveDefaultAndComment) {
  test::TempDevice device;
  // A defaultText of nothing matches the fields that SetDefaults keeps, such as menuFile and the
  // panel anchors.
  struct Case {
    const char* name;
    const char16_t* keyword;
    std::optional<std::string> defaultText;  // nothing: kept when the defaults are set
    unsigned comment;
  };
  const Case cases[] = {
      {"fontSize", u"#FontSize", "10", 20462},
      {"fontType", u"#FontType", "B", 20462},
      {"spColor", u"#spcolor", "0xFFFFFFFF", 20476},
      {"ipColor", u"#ipcolor", "0x00FF0000", 0},
      {"language", u"#Language", "0x0000", 20450},
      {"sepLineHeight", u"#SepLineHeight", "3", 20468},
      {"batteryX", u"#Battery", "27", 20471},
      {"trayIcon[3]", u"#Tray", "", 20472},
      {"notifySound", u"#SNotifySound", "\\WINDOWS\\Infend.wav", 20456},
      {"menuFile", u"#Menu", std::nullopt, 20448},
      {"iconsPanelFromRight", u"#iconspanel", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConfigField* field = FindConfigField(c.name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->keyword, TextView(c.keyword));
    EXPECT_EQ(FieldDefaultText(*field), c.defaultText);
    EXPECT_EQ(field->comment, c.comment);
  }
  // A default computed when the defaults are set: the device's system colour.
  EXPECT_EQ(FieldDefaultText(*FindConfigField("bcColor")),
            FieldValueText(DefaultConfiguration(), *FindConfigField("bcColor")));
}

// Each field is found by the address of its value, as a row bound to it
// holds it; an address outside the object finds nothing.
TEST(ConfigFields, AreFoundByTheAddressOfTheirValue) {
  // The address is matched against the members of the object passed in, so the same member of
  // another Configuration is not found.
  Configuration c;
  EXPECT_EQ(FindConfigFieldAt(c, &c.windowX)->name, "windowX");
  EXPECT_EQ(FindConfigFieldAt(c, &c.trayCommand[7])->name, "trayCommand[8]");
  EXPECT_EQ(FindConfigFieldAt(c, &c.fontType)->name, "fontType");
  Text elsewhere;
  EXPECT_EQ(FindConfigFieldAt(c, &elsewhere), nullptr);
  EXPECT_EQ(FindConfigFieldAt(c, &Config().windowX), nullptr);
}

// Each bad value must return an error and leave c as it was. Integers must be all digits and must
// fit. A colour needs three pieces each within 0..255, or a hex value that fits 32 bits. A
// language needs hex digits after "0x". A character field takes exactly one character. An
// 80-character date picture and a menu file holding a line break are both refused.
TEST(ConfigFields, RefusesMalformedValuesAndLeavesTheField) {
  static const std::string kLongPicture(80, 'd');
  Configuration c = DefaultConfiguration();
  const Configuration before = c;
  const std::pair<const char*, const char*> bad[] = {
      {"fontSize", "12x"},     {"fontSize", ""},         {"fontSize", "99999999999"},
      {"fgColor", "1,2"},      {"fgColor", "1,2,256"},   {"fgColor", "0x1FFFFFFFF"},
      {"language", "zz"},      {"language", "0x"},       {"fontType", "BI"},
      {"fontType", ""},        {"dateFormat", kLongPicture.c_str()},
      {"menuFile", "a\nb"},
  };
  for (auto [name, value] : bad) {
    EXPECT_NE(SetFieldFromText(c, *FindConfigField(name), value), std::nullopt) << name << "=" << value;
  }
  EXPECT_EQ(c, before);
  // Unlike ColourFromText, this path checks the range and then stores red in the low byte:
  // 255,0,16 gives 0x1000FF.
  ASSERT_EQ(SetFieldFromText(c, *FindConfigField("fgColor"), "255,0,16"), std::nullopt);
  EXPECT_EQ(c.fgColor, 0x1000FFu);
  ASSERT_EQ(SetFieldFromText(c, *FindConfigField("language"), "0x0407"), std::nullopt);
  EXPECT_EQ(FieldValueText(c, *FindConfigField("language")), "0x0407");
  // Colours read back as eight hex digits including the top byte, unlike ColourToText.
  EXPECT_EQ(FieldValueText(c, *FindConfigField("spColor")), "0xFFFFFFFF");
}

}  // namespace
}  // namespace zl
