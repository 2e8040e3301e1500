/*
 * Checks the regedit text reader and writer against a Tree: ParseRegText fills the tree and
 * returns nothing on success or a fault with a line number and message, and WriteRegText renders a
 * tree back as text. Several lookups use a different letter case from the file, and the reader
 * accepts them. Input may be UTF-16 with a byte order mark, UTF-8 with or without a mark, or
 * eight-bit text when the bytes are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/reg_text.h"

namespace zl::reg {
namespace {

const std::vector<Text> kColour = {u"SOFTWARE", u"Microsoft", u"Color"};

// Returns null when no key matches the path; otherwise the key's own lookup decides the result for
// the name.
const RegValue* Lookup(const Tree& tree, const char16_t* root, const std::vector<Text>& path,
                       TextView name) {
  const Key* key = tree.Find(root, path);
  return key ? key->Find(name) : nullptr;
}

// Every form a regedit export uses, including a line continuation and types
// the store does not interpret.
constexpr char kAllForms[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; a comment\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Color]\r\n"
    "\"8\"=hex:00,24,9c,00\r\n"
    "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
    "  16,17\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\qv\\Zelmor]\r\n"
    "@=\"default\"\r\n"
    "\"lastfile\"=\"\\\\Program Files\\\\Zelmor\\\\a \\\"b\\\".zcf\"\r\n"
    "\"twocol\"=dword:0000000a\r\n"
    "\"Expand\"=hex(2):25,00,00,00\r\n"
    "\"Multi\"=hex(7):61,00,00,00,00,00\r\n"
    "\"Quad\"=hex(b):01,00,00,00,00,00,00,00\r\n"
    "\"NoTerminator\"=hex(1):41,00\r\n"
    "\"ShortDword\"=hex(4):01,02\r\n";

TEST(RegText, ReadsEveryFormAndTypeExactly) {
  Tree tree;
  ASSERT_FALSE(ParseRegText(kAllForms, tree));
  const std::vector<Text> editor = {u"SOFTWARE", u"qv", u"Zelmor"};
  const char16_t* hkcu = u"HKEY_CURRENT_USER";
  EXPECT_EQ(*Lookup(tree, u"HKEY_LOCAL_MACHINE", kColour, u"8"), RegValue::Binary({0x00, 0x24, 0x9c, 0x00}));
  // Looked up as long, so names match in any case; the continuation joins the 22 bytes 00 to 15
  // with the 2 on the next line, giving 24.
  EXPECT_EQ(Lookup(tree, u"HKEY_LOCAL_MACHINE", kColour, u"long")->bytes.size(), 24u);
  // The @ name in the file is the default value, found under an empty name.
  EXPECT_EQ(*Lookup(tree, hkcu, editor, u""), RegValue::Sz(u"default"));
  // Doubled backslashes and escaped quotes in the file come out as single characters.
  EXPECT_EQ(*Lookup(tree, hkcu, editor, u"LASTFILE"), RegValue::Sz(u"\\Program Files\\Zelmor\\a \"b\".zcf"));
  EXPECT_EQ(*Lookup(tree, hkcu, editor, u"twocol"), RegValue::Dword(10));
  // Types the store does not interpret keep their type number and bytes as written.
  EXPECT_EQ(*Lookup(tree, hkcu, editor, u"Expand"), RegValue::Raw(RegType{2}, {0x25, 0, 0, 0}));
  EXPECT_EQ(*Lookup(tree, hkcu, editor, u"Quad"), RegValue::Raw(RegType{11}, {1, 0, 0, 0, 0, 0, 0, 0}));
  // A string without its terminator and a dword of two bytes do not become Sz or Dword values;
  // they stay raw under their declared type.
  EXPECT_EQ(*Lookup(tree, hkcu, editor, u"NoTerminator"), RegValue::Raw(RegType::Sz, {0x41, 0}));
  EXPECT_EQ(*Lookup(tree, hkcu, editor, u"ShortDword"), RegValue::Raw(RegType::Dword, {1, 2}));
}

TEST(RegText, WrittenTextReadsBackTheSame) {
  Tree tree;
  ASSERT_FALSE(ParseRegText(kAllForms, tree));
  // Texts the quoted form cannot carry go out as UTF-16 data.
  tree.Create(u"HKEY_CURRENT_USER", {u"Odd"}).Set(u"lines", RegValue::Sz(Text(u"a\r\nb\0c", 6)));
  tree.Create(u"HKEY_CURRENT_USER", {u"Odd"}).Set(u"\u00fcber \U0001F600", RegValue::Sz(u"\xD800 lone"));
  const std::string written = WriteRegText(tree);
  Tree again;
  ASSERT_FALSE(ParseRegText(written, again));
  // Writing the reread tree gives the same text byte for byte, so a round trip loses and reorders
  // nothing.
  EXPECT_EQ(WriteRegText(again), written);
  EXPECT_EQ(*Lookup(again, u"HKEY_CURRENT_USER", {u"odd"}, u"LINES"), RegValue::Sz(Text(u"a\r\nb\0c", 6)));
  EXPECT_EQ(*Lookup(again, u"HKEY_CURRENT_USER", {u"odd"}, u"\u00fcber \U0001F600"), RegValue::Sz(u"\xD800 lone"));
  // Values read from the sample go out in the same form they came in.
  EXPECT_NE(written.find("\"8\"=hex:00,24,9c,00\r\n"), std::string::npos);
  EXPECT_NE(written.find("\"twocol\"=dword:0000000a\r\n"), std::string::npos);
  EXPECT_NE(written.find("\"Expand\"=hex(2):25,00,00,00\r\n"), std::string::npos);
  EXPECT_NE(written.find("\"Quad\"=hex(b):"), std::string::npos);
  EXPECT_EQ(written.rfind("Windows Registry Editor Version 5.00\r\n", 0), 0u);
}

TEST(RegText, ReadsUtf16AndEightBitFiles) {
  const std::string ascii =
      "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\K]\r\n\"n\"=\"\xC3\xBC\"\r\n";
  // Builds a little-endian UTF-16 file: the FF FE mark, then each unit low byte first.
  std::string utf16 = "\xFF\xFE";
  for (char16_t c : FromUtf8(ascii)) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  // The last two cases are not valid UTF-8, so each byte is read through the eight-bit code page
  // as one character.
  const struct {
    std::string bytes;
    Text expected;
  } cases[] = {
      {utf16, u"\u00fc"},
      {ascii, u"\u00fc"},                                                         // UTF-8
      {"\xEF\xBB\xBF" + ascii, u"\u00fc"},                                        // UTF-8 with mark
      {"REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"n\"=\"\xFC\x80\"\n", u"\u00fc\u20ac"},  // Windows-1252
      {"REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"n\"=\"\xC0\xBC\"\n", u"\u00c0\u00bc"},  // overlong: not UTF-8
  };
  for (const auto& c : cases) {
    Tree tree;
    ASSERT_FALSE(ParseRegText(c.bytes, tree)) << c.bytes;
    EXPECT_EQ(*Lookup(tree, u"HKEY_CURRENT_USER", {u"K"}, u"n"), RegValue::Sz(c.expected));
  }
}

TEST(RegText, ImportFormsDeleteWhatTheyName) {
  Tree tree;
  // The [-...] line deletes A\B with its values though it spells the root in full and the path in
  // lower case; the second [HKLM\A\C] reopens an existing key, and "z"=- removes the value just
  // set, leaving A\C empty.
  ASSERT_FALSE(ParseRegText("REGEDIT4\n[HKLM\\A\\B]\n\"x\"=\"1\"\n\"y\"=\"2\"\n[HKLM\\A\\C]\n"
                            "[-HKEY_LOCAL_MACHINE\\a\\b]\n[HKLM\\A\\C]\n\"z\"=\"3\"\n\"z\"=-\n",
                            tree));
  EXPECT_EQ(tree.Find(u"HKEY_LOCAL_MACHINE", {u"A", u"B"}), nullptr);
  ASSERT_NE(tree.Find(u"HKEY_LOCAL_MACHINE", {u"A", u"C"}), nullptr);
  EXPECT_TRUE(tree.Find(u"HKEY_LOCAL_MACHINE", {u"A", u"C"})->Values().empty());
}

// Lines count from 1. A bad hex digit after two continuations is reported on its own line, 5,
// while text that ends inside a continuation reports the line where the value began, 3.
TEST(RegText, ReportsTheLineOfAFault) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"[HKEY_CURRENT_USER\\K]\n", 1},
      {"REGEDIT4\n\n[HKEY_CURRENT_USER\\K\n", 3},
      {"REGEDIT4\n[HKEY_NOWHERE\\K]\n", 2},
      {"REGEDIT4\n\"n\"=\"v\"\n", 2},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=\"v\n", 3},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=\"v\" x\n", 3},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=\"a\\tb\"\n", 3},
      {"REGEDIT4\n[HKCU\\K]\n\"n\" \"v\"\n", 3},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=dword:123456789\n", 3},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=dword:\n", 3},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=hex:01,zz\n", 3},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=hex:01,\\\n  02,\\\n  0g\n", 5},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=hex:01,\\\n", 3},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=hex(:01\n", 3},
      {"REGEDIT4\n[HKCU\\K]\n\"n\"=qword:1\n", 3},
      {"REGEDIT4\n[HKCU\\K]\njunk\n", 3},
      {"REGEDIT4\n[-HKCU]\n", 2},
      {"REGEDIT4\n[HKCU\\K\rX]\n", 2},
      {"\xFF\xFE\x52", 1},
  };
  for (const auto& c : cases) {
    Tree tree;
    auto fault = ParseRegText(c.text, tree);
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(fault->line, c.line) << c.text << ": " << fault->message;
    EXPECT_FALSE(fault->message.empty());
  }
}

TEST(RegText, RefusesKeysBeyondThePlatformLimits) {
  Tree tree;
  // One tree takes all three parses, so a refused key leaves it usable; 600 components are too
  // deep, and 255 is the longest single name accepted.
  std::string deep = "REGEDIT4\n[HKCU";
  for (int i = 0; i < 600; ++i) deep += "\\k";
  EXPECT_TRUE(ParseRegText(deep + "]\n", tree));
  EXPECT_TRUE(ParseRegText("REGEDIT4\n[HKCU\\" + std::string(256, 'x') + "]\n", tree));
  EXPECT_FALSE(ParseRegText("REGEDIT4\n[HKCU\\" + std::string(255, 'x') + "]\n", tree));
}

TEST(RegText, TakesLongLinesAndNulBytes) {
  Tree tree;
  const std::string big(1 << 20, 'v');
  // A quoted value of 1 << 20 units is read whole, and a NUL byte inside quotes stays part of the
  // text.
  std::string text = "REGEDIT4\n[HKCU\\K]\n\"big\"=\"" + big + "\"\n\"nul\"=\"a";
  text += '\0';
  text += "b\"\n";
  ASSERT_FALSE(ParseRegText(text, tree));
  EXPECT_EQ(Lookup(tree, u"HKEY_CURRENT_USER", {u"K"}, u"big")->text.size(), big.size());
  EXPECT_EQ(*Lookup(tree, u"HKEY_CURRENT_USER", {u"K"}, u"nul"), RegValue::Sz(Text(u"a\0b", 3)));
  std::string stray = "REGEDIT4\n[HKCU\\K]\n";
  stray += '\0';
  EXPECT_EQ(ParseRegText(stray, tree)->line, 3);
}

TEST(RegText, EmptyTextIsAnEmptyStore) {
  // Nothing, blank lines, and a header without a line end all give a tree with no roots.
  for (const char* text : {"", "\r\n  \n", "REGEDIT4"}) {
    Tree tree;
    EXPECT_FALSE(ParseRegText(text, tree));
    EXPECT_TRUE(tree.Roots().empty());
  }
}

}  // namespace
}  // namespace zl::reg
