/*
 * Checks how definitions files are read. Each line describes a menu item template: a key, a
 * display name, then keyword and label pairs, where a marker in the label sets the parameter kind.
 * The tests cover the file name built from a language number, field splitting, parsing one line,
 * parsing a whole file that holds malformed bytes, and loading from the program folder with
 * fallback to the neutral file. They also check that the shipped files hold the templates that the
 * editor and the menu command table ask for.
 */
#include "menus/definitions.h"

#include <gtest/gtest.h>

#include "menus/command_tables.h"
#include "platform/files.h"
#include "test_support.h"

namespace zl {
namespace {

TEST(DefinitionsFileName, UsesFourLowerCaseHexDigits) {
  // The number is written as four zero-padded lowercase hex digits: 0x040C gives 040c.
  EXPECT_EQ(DefinitionsFileName(0), u"zelmor.0000.def");
  EXPECT_EQ(DefinitionsFileName(0x0409), u"zelmor.0409.def");
  EXPECT_EQ(DefinitionsFileName(0x040C), u"zelmor.040c.def");
}

TEST(SplitDefinitionFields, SkipsEmptyFieldsAndKeepsBlanks) {
  // Runs of ';' produce no empty fields, but blanks inside a field are kept.
  EXPECT_EQ(SplitDefinitionFields(u";;#a;; b ;;;c;"), (std::vector<Text>{u"#a", u" b ", u"c"}));
  EXPECT_TRUE(SplitDefinitionFields(u";;;").empty());
  // The second argument caps how many fields come back: 2 keeps a and b and drops c.
  EXPECT_EQ(SplitDefinitionFields(u"a;b;c", 2), (std::vector<Text>{u"a", u"b"}));
  // A 300-character field is cut to kDefinitionFieldLimit characters.
  EXPECT_EQ(SplitDefinitionFields(u"#k;" + Text(300, u'x'))[1].size(), kDefinitionFieldLimit);
}

TEST(ReadDefinitionLine, BuildsATemplateFromKeyNameAndPairs) {
  // The pairs fill slots in order: #NAME goes to 0, #PATH to 1, #DIR to 2 and #ICON to 3, and slot
  // 4 stays empty. The markers ':file', ':FOLDER' and ':Icon' are recognised whatever their case
  // and are cut from the label. A label with no marker gives the text kind.
  auto t = ReadDefinitionLine(u"#cmd;Program;#NAME;Name;#PATH;Program:file;#DIR;Folder:FOLDER;#ICON;Icon:Icon\r");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->key, u"#cmd");
  EXPECT_EQ(t->displayName, u"Program");
  EXPECT_EQ(t->keywords[3], u"#ICON");
  EXPECT_EQ(t->keywords[4], u"");
  EXPECT_EQ(t->labels[1], u"Program");
  EXPECT_EQ(t->labels[2], u"Folder");
  EXPECT_EQ((std::array<std::int32_t, 4>{t->kinds[0], t->kinds[1], t->kinds[2], t->kinds[3]}),
            (std::array<std::int32_t, 4>{kParameterText, kParameterFile, kParameterFolder, kParameterIcon}));
  // A template read from a definitions line carries no menu line of its own.
  EXPECT_TRUE(t->line.empty());
  // A marker anywhere in the label ends it; the first marker in order wins.
  auto m = ReadDefinitionLine(u"#x;X;#A;Pick :ICON or :file here");
  EXPECT_EQ(m->labels[0], u"Pick :ICON or ");
  // ':ICON' comes first in the text, yet the label is cut at ':file' and the kind is file, because
  // the file marker is the one tried first.
  EXPECT_EQ(m->kinds[0], kParameterFile);
}

TEST(ReadDefinitionLine, NeedsKeyAndNameAndStopsAtAnIncompletePair) {
  // A template needs a key that starts with '#' at the very first character and a non-empty name.
  // Empty fields are skipped before the name is taken, so ";;Program" still gives a name.
  EXPECT_FALSE(ReadDefinitionLine(u"#cmd"));
  EXPECT_FALSE(ReadDefinitionLine(u"#cmd;;"));
  EXPECT_FALSE(ReadDefinitionLine(u"cmd;Program"));
  EXPECT_FALSE(ReadDefinitionLine(u" #cmd;Program"));
  EXPECT_EQ(ReadDefinitionLine(u"#cmd;;Program")->displayName, u"Program");
  // A keyword without its label is an incomplete pair, so slot 0 stays empty.
  EXPECT_EQ(ReadDefinitionLine(u"#cmd;Program;#NAME")->keywords[0], u"");

  Text many = u"#k;K";
  for (int i = 1; i <= 10; ++i) many += u";#P" + FromUtf8(std::to_string(i)) + u";L";
  auto t = ReadDefinitionLine(many);
  // Ten pairs #P1 to #P10 are offered; slot 7 holding #P8 shows that the eighth pair is still
  // read.
  EXPECT_EQ(t->keywords[7], u"#P8");
}

TEST(ParseDefinitions, KeepsLineOrderAndSurvivesBadBytes) {
  std::string bytes = "; comment\n#b;B\n\n#a;A\r\n";
  // The length 13 keeps the embedded NUL, which stays part of the display name.
  bytes += std::string("#n;N\0ul;#P;L\n", 13);
  // This adds a name made of the single byte 0x80, which is expected back as U+20AC. Next comes a
  // line of 100000 semicolons, which yields no template, and a 5000-character name, which is cut
  // to the field limit. The comment and blank lines above yield nothing either, so five templates
  // remain.
  bytes += "#\xFF;\x80\n" + std::string(100000, ';') + "\n#long;" + std::string(5000, 'x') + "\n";
  auto set = ParseDefinitions(bytes);
  ASSERT_EQ(set.size(), 5u);
  EXPECT_EQ(set[0].key, u"#b");
  EXPECT_EQ(set[1].key, u"#a");
  EXPECT_EQ(set[2].displayName, Text(u"N\0ul", 4));
  EXPECT_EQ(set[3].displayName, u"\u20AC");
  EXPECT_EQ(set[4].displayName.size(), kDefinitionFieldLimit);
}

TEST(LoadTemplateSet, FallsBackToTheNeutralFile) {
  test::TempDevice device;
  // The set starts with two entries, so the test can show that a load finding nothing empties it.
  TemplateSet set(2);
  // With neither the language file nor the neutral file present, the load returns 0.
  EXPECT_EQ(LoadTemplateSet(set, 0x0409), 0u);
  EXPECT_TRUE(set.empty());

  device.Write(u"\\Program Files\\Zelmor\\zelmor.0000.def", "#neutral;Neutral\n");
  EXPECT_EQ(LoadTemplateSet(set, 0x0409), 1u);
  EXPECT_EQ(set[0].key, u"#neutral");

  device.Write(u"\\Program Files\\Zelmor\\ZELMOR.0409.DEF", "no template here\n");
  // A language file without a single template line counts as empty, and the neutral file is read
  // instead.
  EXPECT_EQ(LoadTemplateSet(set, 0x0409), 1u);
  EXPECT_EQ(set[0].key, u"#neutral");

  device.Write(u"\\Program Files\\Zelmor\\ZELMOR.0409.DEF", "#en;English\n#en2;More\n");
  // The capitalised file name is still found, and once it holds templates it replaces the neutral
  // file.
  EXPECT_EQ(LoadTemplateSet(set, 0x0409), 2u);
  EXPECT_EQ(set[0].key, u"#en");

  // A name that names a device file is read from there.
  device.Write(u"\\elsewhere.def", "#x;X\n");
  // A name that starts with a backslash is a device path, not a name inside the program folder.
  EXPECT_EQ(LoadDefinitionsFile(set, u"\\elsewhere.def"), 1u);
}

// The shipped definitions files give the editor every template it asks for.
class ShippedDefinitions : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedDefinitions, HoldEveryTemplateTheEditorAsksFor) {
  TemplateSet set;
  // Each shipped file is loaded from the sample device tree on the host.
  ASSERT_GT(LoadDefinitionsHostFile(set, std::filesystem::path(ZL_SAMPLE_DEVICE) / "Program Files" / "Zelmor" /
                                             GetParam()),
            0u);
  // Each command in the menu table must have a template with the same key.
  for (const auto& entry : Commands(CommandTable::Menu)) {
    EXPECT_NE(FindTemplate(set, entry.command), nullptr) << ToUtf8(entry.command);
  }
  struct Required {
    const char16_t* key;
    const char16_t* keyword;
    std::int32_t kind;
  };
  // Each entry names a template key and a keyword whose slot must have the given kind; #keyword
  // only has to exist.
  const Required required[] = {
      {u"#cmd", u"#PATH", kParameterFile}, {u"#cmd", u"#NAME", kParameterText},
      {u"#cmd", u"#ICON", kParameterIcon}, {u"#cfg", u"#PATH", kParameterText},
      {u"#fld", u"#PATH", kParameterFolder}, {u"#insertfld", u"#PATH", kParameterFolder},
      {u"#menunew", u"#NAME", kParameterText}, {u"#keyword", nullptr, 0},
  };
  for (const auto& r : required) {
    const MenuItem* t = FindTemplate(set, r.key);
    ASSERT_NE(t, nullptr) << ToUtf8(r.key);
    if (!r.keyword) continue;
    MenuItem copy = *t;
    // SetParameterValue works on a copy so the set stays unchanged; a result below 0 fails the
    // check.
    const int slot = SetParameterValue(copy, r.keyword, u"x");
    ASSERT_GE(slot, 0) << ToUtf8(r.key) << " " << ToUtf8(r.keyword);
    EXPECT_EQ(copy.kinds[static_cast<std::size_t>(slot)], r.kind) << ToUtf8(r.key) << " " << ToUtf8(r.keyword);
  }
  for (const auto& t : set) {
    EXPECT_FALSE(t.displayName.empty());
    // The loop stops at the first empty keyword, so only filled slots need a label.
    for (std::size_t s = 0; s < MenuItem::kSlots && !t.keywords[s].empty(); ++s) EXPECT_FALSE(t.labels[s].empty());
  }
  EXPECT_EQ(set[0].key, u"#cmd");  // the default type of a new item
}

// Runs the suite once for the neutral file and once for the 0407 file.
INSTANTIATE_TEST_SUITE_P(Files, ShippedDefinitions, ::testing::Values("zelmor.0000.def", "zelmor.0407.def"));

}  // namespace
}  // namespace zl
