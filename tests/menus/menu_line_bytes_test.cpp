#include "menus/menu_line_bytes.h"

#include <gtest/gtest.h>

#include "menus/definitions.h"
#include "menus/menu_file.h"

namespace zl {
namespace {

const TemplateSet& Templates() {
  static const TemplateSet set = ParseDefinitions(
      "#cmd;Program;#NAME;Name;#PATH;Program:FILE\n"
      "#txt;Text;#TEXT;Text\n"
      "#TOP;Favorites\n");
  return set;
}

MenuItem Item(TextView line) { return *ReadMenuLine(line, Templates()); }

// Items whose bytes, list text and line must come out as the UTF-16 path
// makes them: the line converted with ToAnsi, and ItemListText.
TEST(MenuLineBytes, GivesWhatTheItemsTextsGive) {
  std::vector<MenuItem> items = {
      Item(u"#cmd #PATH(\\Windows\\pword.exe) #NAME(Word)"),
      Item(u"#cmd #PATH(\\Windows\\pword.exe)"),
      Item(u"#cmd #PATH(\\My.Folder\\readme)"),
      Item(u"#cmd #PATH(\\Windows\\)"),
      Item(u"#cmd #NAME(a (b) c)"),
      Item(u"#cmd #NAME(\u00e4\u20ac\u0081\u00ff) #PATH(\\x\u00c4.EXE)"),
      Item(u"#txt #TEXT(plain text)"),
      Item(u"#TOP"),
      Item(u"#raw NAME(raw name) #x"),
      Item(u"#raw nAmE(unclosed"),
      Item(u"#raw #PATH(a) NAME(b)"),
      Item(u"#raw NAME() PATH(\\a\\b.exe)"),
      Item(u"#raw NAME(x PATH(y)"),
      Item(u"#raw \u0160\u017d \u00c0"),
  };
  // Beyond the code page: a value and a raw line that it cannot hold.
  MenuItem wide = Item(u"#cmd #PATH(\\x.exe)");
  SetParameterValue(wide, u"#NAME", u"\u0416\u4e2d");
  ComposeLine(wide);
  items.push_back(wide);
  MenuItem raw;
  raw.line = u"#\u0416 NAME(\u4e2d)";
  items.push_back(raw);
  // A parameter that no longer fits in the line is left out.
  MenuItem full = Item(u"#cmd");
  SetParameterValue(full, u"#NAME", Text(200, u'n'));
  SetParameterValue(full, u"#PATH", Text(100, u'p'));
  ComposeLine(full);
  items.push_back(full);

  MenuLineBytes bytes;
  for (const MenuItem& item : items) {
    for (bool hide : {false, true}) {
      std::string line, row;
      bytes.AppendLine(line, item);
      bytes.AppendListRow(row, item, hide);
      EXPECT_EQ(line, ToAnsi(item.line)) << ToUtf8(item.line);
      EXPECT_EQ(row, ToUtf8(ItemListText(item, hide)) + "\t" + ToUtf8(item.line)) << ToUtf8(item.line);
    }
  }
}

}  // namespace
}  // namespace zl
