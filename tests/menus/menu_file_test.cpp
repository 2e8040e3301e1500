/*
 * Tests reading and writing menu files. A line whose key matches a template is read into slot
 * values and written back in composed form. Any other line starting with '#' is kept character for
 * character as a raw line, and any remaining line is dropped. RoundTrip writes bytes into a
 * temporary device's program folder, loads them, saves them and returns the saved bytes, so most
 * cases compare input with output. Other tests cover name resolution, read-only files, overlong
 * lines, malformed bytes, a large file and reading a single line.
 */
#include "menus/menu_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "menus/definitions.h"
#include "platform/files.h"
#include "test_support.h"

namespace zl {
namespace {

const TemplateSet& Templates() {
  // Three templates: #cmd with name and path slots, #fld with a folder path, and #TOP with no
  // parameters.
  static const TemplateSet set = ParseDefinitions(
      "#cmd;Program;#NAME;Name;#PATH;Program:FILE\n"
      "#fld;Folder;#PATH;Folder:FOLDER\n"
      "#TOP;Favorites\n");
  return set;
}

// Loads bytes as a menu file and saves it again; returns the saved bytes.
std::string RoundTrip(const std::string& bytes, MenuList* loaded = nullptr) {
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\m.zmm", bytes);
  MenuList list;
  LoadMenuFile(list, u"m.zmm", Templates());
  // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(SaveMenuFile(list, u"m.zmm"));
  if (loaded) *loaded = list;
  return device.Read(u"\\Program Files\\Zelmor\\m.zmm");
}

struct RoundTripCase {
  const char* name;
  std::string in;
  std::string out;
};

TEST(MenuFile, ReadsAndWritesLinesAsTheTemplatesSay) {
  // Composed form: the key, then two blanks and KEYWORD(value) for each filled slot in template
  // order, then one trailing blank and CRLF. For example, '#cmd #PATH(\\Windows\\a.exe) #NAME(A)'
  // becomes '#cmd  #NAME(A)  #PATH(\\Windows\\a.exe) '.
  const RoundTripCase cases[] = {
      {"empty file", "", ""},
      {"comments only", "; comment\n\n  #cmd #PATH(x)\n", ""},
      {"other first characters vanish", " #TOP\n;#TOP\nx#TOP\n#TOP\n", "#TOP \r\n"},
      {"slot order, two blanks, trailing blank",
       "#cmd #PATH(\\Windows\\a.exe) #NAME(A)\r\n", "#cmd  #NAME(A)  #PATH(\\Windows\\a.exe) \r\n"},
      {"unknown parameter and other text lost", "#cmd #NAME(A) junk #ICON(i) tail\n", "#cmd  #NAME(A) \r\n"},
      {"whole line equals a key", "#TOP\n", "#TOP \r\n"},
      {"key in capitals and with blanks", "#C MD  #NAME(A)\n#top\n", "#cmd  #NAME(A) \r\n#TOP \r\n"},
      {"no second # keeps a raw line", "#cmd (x)\n", "#cmd (x)\r\n"},
      {"no ( after the second # keeps a raw line", "#cmd #NAME\n", "#cmd #NAME\r\n"},
      {"raw line kept character for character", "#unknown  #X(1)  \t end \n", "#unknown  #X(1)  \t end \r\n"},
      {"balanced parentheses survive", "#cmd  #NAME(a (b) c) \n", "#cmd  #NAME(a (b) c) \r\n"},
      {"an unbalanced ) cuts the value", "#cmd  #NAME(a) b) \n", "#cmd  #NAME(a) \r\n"},
      {"a value without its ) is empty", "#cmd #PATH(p) #NAME(a (b) c\n", "#cmd  #PATH(p) \r\n"},
      {"empty value drops its parameter", "#cmd  #NAME()  #PATH(p) \n", "#cmd  #PATH(p) \r\n"},
      {"line ends removed anywhere", "#TOP\r\r\n\r#fld #PATH(\\f)\r\n", "#TOP \r\n#fld  #PATH(\\f) \r\n"},
      {"no line end at the end", "#TOP", "#TOP \r\n"},
      {"high bytes kept", "#cmd #NAME(\xE4\x80\xFF)\n", "#cmd  #NAME(\xE4\x80\xFF) \r\n"},
  };
  // A line is matched to a template when it equals a key, or when a second '#' is later followed
  // by '('. Keys compare without regard to case or blanks, and a value ends at the ')' that
  // balances its '('.
  for (const auto& c : cases) EXPECT_EQ(RoundTrip(c.in), c.out) << c.name;
}

TEST(MenuFile, ASecondSaveChangesNothing) {
  const std::string first = RoundTrip("#cmd #PATH(x) #NAME(y)\n#weird((\n#fld #PATH(\\a (b))\n#TOP\n");
  // The composed form reads back as itself, so a second save gives identical bytes.
  EXPECT_EQ(RoundTrip(first), first);
}

TEST(MenuFile, LoadedItemsKeepTheirKindAndValues) {
  MenuList list;
  RoundTrip("#cmd #PATH(\\w.exe)\n#odd line\n", &list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].key, u"#cmd");
  // values[1] is the #PATH slot, the second one in the #cmd template.
  EXPECT_EQ(list[0].values[1], u"\\w.exe");
  EXPECT_TRUE(list[1].IsRawLine());
  EXPECT_EQ(list[1].line, u"#odd line");
}

TEST(MenuFile, ResolvesNamesOnTheDeviceOrInTheProgramFolder) {
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\a.zmm", "#TOP\n");
  device.Write(u"\\Other\\b.zmm", "#TOP\n#TOP\n");
  MenuList list(3);
  // A bare name is looked up in the program folder; a name with a leading backslash is a device
  // path.
  LoadMenuFile(list, u"a.zmm", Templates());
  EXPECT_EQ(list.size(), 1u);
  LoadMenuFile(list, u"\\Other\\b.zmm", Templates());
  EXPECT_EQ(list.size(), 2u);
  // A missing file or a folder leaves the list empty, whatever it held before.
  LoadMenuFile(list, u"missing.zmm", Templates());
  EXPECT_TRUE(list.empty());
  list.resize(1);
  LoadMenuFile(list, u"\\Other", Templates());  // a folder
  EXPECT_TRUE(list.empty());

  // Templates()[2] is #TOP, which is saved as '#TOP ' with CRLF.
  list = {Templates()[2]};
  ASSERT_TRUE(SaveMenuFile(list, u"new.zmm"));
  EXPECT_EQ(device.Read(u"\\Program Files\\Zelmor\\new.zmm"), "#TOP \r\n");
  ASSERT_TRUE(SaveMenuFile(list, u"\\Other\\c.zmm"));
  EXPECT_EQ(device.Read(u"\\Other\\c.zmm"), "#TOP \r\n");
  // Saving into a folder that does not exist fails.
  EXPECT_FALSE(SaveMenuFile(list, u"\\No such folder\\d.zmm"));
}

TEST(MenuFile, AReadOnlyFileIsReadButNotReplaced) {
  test::TempDevice device;
  auto host = device.Write(u"\\Program Files\\Zelmor\\ro.zmm", "#TOP\n#cmd #NAME(x)\n");
  ::chmod(host.c_str(), 0444);
  MenuList list;
  LoadMenuFile(list, u"ro.zmm", Templates());
  EXPECT_EQ(list.size(), 2u);
  list.pop_back();
  EXPECT_FALSE(SaveMenuFile(list, u"ro.zmm"));
  EXPECT_EQ(device.Read(u"\\Program Files\\Zelmor\\ro.zmm"), "#TOP\n#cmd #NAME(x)\n");
  EXPECT_EQ(list[0].line, u"#TOP ");  // composed all the same
}

TEST(MenuFile, LongLinesAreKeptAsReadAndStayOneItem) {
  MenuList list;
  const std::string lines[] = {
      "#cmd #NAME(" + std::string(500, 'n') + ") #PATH(p)",
      "#cmd #PATH(q) #NAME(" + std::string(2000, 'n') + ")",
      "#raw" + std::string(1000, 'r') + "#TOP(",
      // Short enough as read, too long in the written form.
      "#cmd #NAME(" + std::string(240, 'n') + ")#PATH(pp)",
  };
  const std::string saved = RoundTrip(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n", &list);
  ASSERT_EQ(list.size(), 4u);
  for (const auto& item : list) {
    // No stored value exceeds kFieldCapacity - 1 characters.
    for (const auto& v : item.values) EXPECT_LE(v.size(), MenuItem::kFieldCapacity - 1);
  }
  // Values are read as far as the fields hold them, so the items show; a
  // value beyond the reach of the reader counts as not closed.
  EXPECT_EQ(list[0].values[0], Text(259, u'n'));
  EXPECT_EQ(list[0].values[1], u"p");
  EXPECT_EQ(list[1].values[0], u"");
  EXPECT_EQ(list[3].values[1], u"pp");
  EXPECT_TRUE(list[2].IsRawLine());
  // Every line is written back exactly as read.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].line, FromAnsi(lines[i])) << i;
    // The three template items keep their lines as read; the raw line at index 2 does not count as
    // kept as read.
    EXPECT_EQ(KeptAsRead(list[i]), i != 2) << i;
  }
  EXPECT_EQ(saved, lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n");
  // Reading a line alone gives the same items.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ReadMenuLine(FromAnsi(lines[i]), Templates()), list[i]) << i;

  // Once a value changes, the item is composed again, whole.
  list[0].values[0] = u"Notes";
  // After a value changes, ComposeLine rebuilds the line in composed form and the item no longer
  // counts as kept as read.
  ComposeLine(list[0]);
  EXPECT_EQ(list[0].line, u"#cmd  #NAME(Notes)  #PATH(p) ");
  EXPECT_FALSE(KeptAsRead(list[0]));
}

TEST(MenuFile, BadBytesAndManyLinesAreHarmless) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += "#cmd #NAME(item " + std::to_string(i) + ") #PATH(\\x)\n";
  // The length 16 keeps the embedded NUL inside the name.
  bytes += std::string("#cmd #NAME(a\0b)\n", 16);
  // Seven malformed lines: the six that start with '#' become items, and the one starting with
  // byte 0xFF is dropped, giving 5000 + 1 + 6 = 5007 items.
  bytes += "#cmd #NAME(((((\n#cmd #PATH()))))\n#\n##\n#(\n#cmd #NAME(\n\xFF\xFE#\n";
  MenuList list;
  const std::string saved = RoundTrip(bytes, &list);
  EXPECT_EQ(list.size(), 5000u + 7u);
  EXPECT_EQ(list[4999].values[0], u"item 4999");
  EXPECT_EQ(list[5000].values[0], Text(u"a\0b", 3));
  EXPECT_TRUE(RoundTrip(saved) == saved);  // a second save changes nothing
  // Values that are unclosed or empty leave a bare '#cmd ', while '#', '##' and '#(' stay as raw
  // lines.
  EXPECT_EQ(saved.substr(saved.find("#cmd  #NAME(a")), std::string("#cmd  #NAME(a\0b) \r\n", 19) +
            "#cmd \r\n#cmd \r\n#\r\n##\r\n#(\r\n#cmd \r\n");
}

TEST(MenuFile, ALargeMenuIsWrittenInPartsAsItsBytes) {
  std::string bytes;
  // 40000 lines, each name holding the byte 0xE4; writing must reproduce the input both through
  // the file and through MenuFileBytes.
  for (int i = 0; i < 20000; ++i) bytes += "#cmd  #NAME(item \xE4 " + std::to_string(i) + ")  #PATH(\\x) \r\n#odd " + std::to_string(i) + "\r\n";
  MenuList list;
  EXPECT_TRUE(RoundTrip(bytes, &list) == bytes);
  EXPECT_TRUE(MenuFileBytes(list) == bytes);
}

TEST(MenuFile, ReadLineTakesOneLineApart) {
  // An empty line, or one that does not start with '#', gives no item.
  EXPECT_FALSE(ReadMenuLine(u"", Templates()));
  EXPECT_FALSE(ReadMenuLine(u"x#TOP", Templates()));
  // Line-end characters around the line are removed before matching, so the result is composed as
  // '#TOP '.
  auto item = ReadMenuLine(u"\n#TOP\r", Templates());
  ASSERT_TRUE(item);
  EXPECT_EQ(item->line, u"#TOP ");
}

}  // namespace
}  // namespace zl
