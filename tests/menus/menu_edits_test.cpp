#include "menus/menu_edits.h"

#include <gtest/gtest.h>

#include "menus/definitions.h"
#include "menus/menu_file.h"

namespace zl {
namespace {

const TemplateSet& Templates() {
  static const TemplateSet set = ParseDefinitions("#cmd;Program;#NAME;Name;#PATH;Program:FILE\n");
  return set;
}

MenuList Menu(std::string_view bytes) { return ParseMenuText(bytes, Templates()); }

std::string Names(const MenuEdits& edits) {
  std::string names;
  for (const MenuItem& item : edits.Items()) names += ToUtf8(ItemListText(item, false)) + ",";
  return names;
}

MenuEdits Loaded() {
  MenuEdits edits;
  edits.Load(Menu("#cmd #NAME(A)\n#cmd #NAME(B)\n#raw line\n#cmd #NAME(C)\n"));
  return edits;
}

TEST(MenuEdits, LoadingKeepsTheFlagAndForgetsHistory) {
  MenuEdits edits = Loaded();
  EXPECT_FALSE(edits.Modified());
  EXPECT_FALSE(edits.CanUndo());
  ASSERT_TRUE(edits.Remove(0));
  EXPECT_TRUE(edits.Modified());
  edits.Load(Menu("#cmd #NAME(X)\n"));
  EXPECT_TRUE(edits.Modified());  // only a new editor clears it
  EXPECT_FALSE(edits.CanUndo());
}

TEST(MenuEdits, EveryChangeIsOneStepUndoneAndRedone) {
  struct Case {
    const char* name;
    bool (*change)(MenuEdits&);
    const char* after;
    std::optional<std::size_t> undoRow;
    std::optional<std::size_t> redoRow;
  };
  const Case cases[] = {
      {"remove", [](MenuEdits& e) { return e.Remove(1); }, "A,,C,", 1, std::nullopt},
      {"move up", [](MenuEdits& e) { return e.Move(3, 2); }, "A,B,C,,", 3, 2},
      {"drag to the top", [](MenuEdits& e) { return e.Move(3, 0); }, "C,A,B,,", 3, 0},
      {"append two", [](MenuEdits& e) {
         MenuItem x;
         ApplyTemplate(x, u"#cmd #NAME(X)", &Templates()[0]);
         MenuItem y = x;
         SetParameterValue(y, u"#NAME", u"Y");
         return e.Append({x, y});
       }, "A,B,,C,X,Y,", std::nullopt, 5},
      {"paste", [](MenuEdits& e) { e.Copy(0); return e.Paste(); }, "A,B,,C,A,", std::nullopt, 4},
      {"edit", [](MenuEdits& e) {
         MenuItem item = e.Items()[2 - 2];
         SetParameterValue(item, u"#NAME", u"Z");
         return e.Replace(0, item);
       }, "Z,B,,C,", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuEdits edits = Loaded();
    const MenuList before = edits.Items();
    ASSERT_TRUE(c.change(edits));
    EXPECT_EQ(Names(edits), c.after);
    const MenuList after = edits.Items();
    EXPECT_EQ(edits.Undo(), c.undoRow);
    EXPECT_EQ(edits.Items(), before);
    EXPECT_FALSE(edits.CanUndo());
    EXPECT_TRUE(edits.Modified());  // back at the loaded state, still modified
    EXPECT_EQ(edits.Redo(), c.redoRow);
    EXPECT_EQ(edits.Items(), after);
    EXPECT_FALSE(edits.CanRedo());
  }
}

TEST(MenuEdits, NothingChangedMakesNoStep) {
  MenuEdits edits = Loaded();
  EXPECT_FALSE(edits.Remove(4));
  EXPECT_FALSE(edits.Move(0, 0));
  EXPECT_FALSE(edits.Move(3, 4));  // Down on the last row
  EXPECT_FALSE(edits.Append({}));
  EXPECT_FALSE(edits.Modified());
  edits.Copy(2);  // a raw line is copied but not pasted
  EXPECT_FALSE(edits.Paste());
  edits.Copy(std::nullopt);  // no row: the clipboard is emptied
  EXPECT_TRUE(edits.Clipboard().key.empty());
  EXPECT_FALSE(edits.Paste());
  EXPECT_TRUE(edits.Replace(1, edits.Items()[1]));  // saved unchanged
  EXPECT_TRUE(edits.Modified());
  EXPECT_FALSE(edits.CanUndo());
}

TEST(MenuEdits, ANewChangeDropsRedoAndHistoryIsBounded) {
  MenuEdits edits = Loaded();
  edits.Remove(0);
  edits.Undo();
  ASSERT_TRUE(edits.CanRedo());
  edits.Move(0, 1);
  EXPECT_FALSE(edits.CanRedo());
  for (std::size_t i = 0; i < MenuEdits::kUndoDepth + 10; ++i) edits.Move(0, 1);
  std::size_t steps = 0;
  while (edits.CanUndo()) {
    edits.Undo();
    ++steps;
  }
  EXPECT_EQ(steps, MenuEdits::kUndoDepth);
}

}  // namespace
}  // namespace zl
