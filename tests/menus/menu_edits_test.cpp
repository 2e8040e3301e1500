/*
 * Tests MenuEdits, the editing history kept over a menu list. It covers loading, the modified and
 * unsaved flags, single-step undo and redo of each kind of change together with the row that Undo
 * and Redo report, and changes that make no step. It also covers the bounded history, the observer
 * notices around each change, and a long series of moves undone and redone on a 20000-line menu.
 * Items come from a one-template set, and Names joins each item's list text with a trailing comma,
 * so a raw line shows as an empty name.
 */
#include "menus/menu_edits.h"

#include <gtest/gtest.h>

#include "menus/definitions.h"
#include "menus/menu_file.h"

namespace zl {
namespace {

const TemplateSet& Templates() {
  // The set is parsed on first use and shared by all tests in this file.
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
  // Four rows: A, B, a raw line at index 2, and C.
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

// Unsaved changes: set by every change (an undo too), cleared by a load
// and by a save; the modified flag stays set through both.
TEST(MenuEdits, UnsavedChangesFollowLoadsAndSaves) {
  MenuEdits edits = Loaded();
  EXPECT_FALSE(edits.Unsaved());
  ASSERT_TRUE(edits.Move(0, 1));
  EXPECT_TRUE(edits.Unsaved());
  edits.MarkSaved();
  EXPECT_FALSE(edits.Unsaved());
  edits.Undo();
  EXPECT_TRUE(edits.Unsaved());
  edits.Load(Menu("#cmd #NAME(X)\n"));
  EXPECT_FALSE(edits.Unsaved());
  EXPECT_TRUE(edits.Modified());
  edits.SetModified();  // the item editor closed: nothing changed yet
  EXPECT_FALSE(edits.Unsaved());
}

TEST(MenuEdits, EveryChangeIsOneStepUndoneAndRedone) {
  struct Case {
    const char* name;
    bool (*change)(MenuEdits&);
    const char* after;
    std::optional<std::size_t> undoRow;
    std::optional<std::size_t> redoRow;
  };
  // undoRow and redoRow are the rows that Undo and Redo report, or none. A removed row has none
  // after redo, and appended or pasted rows have none after undo; for example, moving row 3 to 2
  // reports 3 on undo and 2 on redo.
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
         // Row 0 (item A) is copied, renamed Z and put back in its place.
         MenuItem item = e.Items()[2 - 2];
         SetParameterValue(item, u"#NAME", u"Z");
         return e.Replace(0, item);
       }, "Z,B,,C,", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuEdits edits = Loaded();
    const MenuList before = edits.Items();
    // Each change must be exactly one step: one undo returns to the loaded list and empties the
    // history, and one redo restores the changed list.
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
  // Appending nothing is refused as well.
  EXPECT_FALSE(edits.Append({}));
  EXPECT_FALSE(edits.Modified());
  edits.Copy(2);  // a raw line is copied but not pasted
  EXPECT_FALSE(edits.Paste());
  edits.Copy(std::nullopt);  // no row: the clipboard is emptied
  EXPECT_TRUE(edits.Clipboard().key.empty());
  EXPECT_FALSE(edits.Paste());
  // Replacing a row with an equal item returns true and sets the modified flag, yet records no
  // undo step.
  EXPECT_TRUE(edits.Replace(1, edits.Items()[1]));  // saved unchanged
  EXPECT_TRUE(edits.Modified());
  EXPECT_FALSE(edits.CanUndo());
}

TEST(MenuEdits, ANewChangeDropsRedoAndHistoryIsBounded) {
  MenuEdits edits = Loaded();
  edits.Remove(0);
  edits.Undo();
  ASSERT_TRUE(edits.CanRedo());
  // A new change made after an undo drops the redo step.
  edits.Move(0, 1);
  EXPECT_FALSE(edits.CanRedo());
  // kUndoDepth + 10 more moves overflow the history, so only the newest kUndoDepth steps can still
  // be undone.
  for (std::size_t i = 0; i < MenuEdits::kUndoDepth + 10; ++i) edits.Move(0, 1);
  std::size_t steps = 0;
  while (edits.CanUndo()) {
    edits.Undo();
    ++steps;
  }
  EXPECT_EQ(steps, MenuEdits::kUndoDepth);
}

// What an observer is told, one word a notice: "-" before, "+" after, then
// the change ("move 3>0", "splice at 1 -1 +0", "reset").
struct Told : MenuEditsObserver {
  std::vector<std::string> notices;
  // A splice is written as its start index, the count removed and the count inserted.
  static std::string Word(const MenuChange& c) {
    switch (c.kind) {
      case MenuChange::Kind::kReset: return "reset";
      case MenuChange::Kind::kMoved: return "move " + std::to_string(c.at) + ">" + std::to_string(c.to);
      case MenuChange::Kind::kSpliced:
        return "splice at " + std::to_string(c.at) + " -" + std::to_string(c.removed) + " +" +
               std::to_string(c.inserted);
    }
    return {};
  }
  void Changing(const MenuChange& c) override { notices.push_back("-" + Word(c)); }
  void Changed(const MenuChange& c) override { notices.push_back("+" + Word(c)); }
  // Joins the notices with commas and clears them for the next check.
  std::string Take() {
    std::string all;
    for (const auto& n : notices) all += (all.empty() ? "" : ", ") + n;
    notices.clear();
    return all;
  }
};

TEST(MenuEdits, TellsItsObserverJustWhatEachChangeDid) {
  struct Case {
    const char* name;
    bool (*change)(MenuEdits&);
    const char* done;  // the change, its undo and its redo alike
    const char* undone;
  };
  // Undoing a move swaps its from and to; undoing a splice swaps its removed and inserted counts.
  // An edit is a one-for-one splice both ways, so it reads the same in both directions.
  const Case cases[] = {
      {"down", [](MenuEdits& e) { return e.Move(1, 2); }, "move 1>2", "move 2>1"},
      {"drag up", [](MenuEdits& e) { return e.Move(3, 0); }, "move 3>0", "move 0>3"},
      {"remove", [](MenuEdits& e) { return e.Remove(2); }, "splice at 2 -1 +0", "splice at 2 -0 +1"},
      {"paste", [](MenuEdits& e) { e.Copy(0); return e.Paste(); }, "splice at 4 -0 +1", "splice at 4 -1 +0"},
      {"edit", [](MenuEdits& e) {
         MenuItem item = e.Items()[1];
         SetParameterValue(item, u"#NAME", u"Z");
         return e.Replace(1, item);
       }, "splice at 1 -1 +1", "splice at 1 -1 +1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuEdits edits = Loaded();
    Told told;
    edits.SetObserver(&told);
    ASSERT_TRUE(c.change(edits));
    // Each change, undo or redo sends exactly one Changing before and one Changed after, with the
    // same content.
    EXPECT_EQ(told.Take(), std::string("-") + c.done + ", +" + c.done);
    edits.Undo();
    EXPECT_EQ(told.Take(), std::string("-") + c.undone + ", +" + c.undone);
    edits.Redo();
    EXPECT_EQ(told.Take(), std::string("-") + c.done + ", +" + c.done);
  }
  MenuEdits edits;
  Told told;
  edits.SetObserver(&told);
  edits.Load(Menu("#cmd #NAME(A)\n"));
  // A load is reported as a reset.
  EXPECT_EQ(told.Take(), "-reset, +reset");
}

TEST(MenuEdits, UndoAndRedoOfManyMovesOnALargeMenuGiveTheSameBytes) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) {
    // 20000 item lines in composed form, with a raw line after each 97th (i = 0, 97, 194, ...), so
    // loading and writing back gives the same bytes.
    bytes += "#cmd  #NAME(Item " + std::to_string(i) + ")  #PATH(\\Windows\\p" + std::to_string(i) + ".exe) \r\n";
    if (i % 97 == 0) bytes += "#raw line " + std::to_string(i) + "\r\n";
  }
  MenuEdits edits;
  edits.Load(Menu(bytes));
  const std::size_t size = edits.Size();
  auto written = [&edits] {
    MenuList items = edits.Items();
    return MenuFileBytes(items);
  };
  // Comparing with == inside ASSERT_TRUE keeps gtest from printing these large strings when the
  // check fails.
  ASSERT_TRUE(written() == bytes);
  // Up, Down and drags near and far, as many as the history holds.
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    // A fixed-seed linear congruential step gives the same moves on each run; shifting out the low
    // 8 bits uses the better-mixed high bits.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (std::size_t i = 0; i < MenuEdits::kUndoDepth; ++i) {
    const std::size_t from = next(static_cast<std::uint32_t>(size));
    std::size_t to = 0;
    // The moves cycle through four kinds: one row up, one row down, a drag down by up to 40 rows,
    // and a drag to any row.
    switch (i % 4) {
      case 0: to = from == 0 ? 1 : from - 1; break;
      case 1: to = from + 1 == size ? from - 1 : from + 1; break;
      case 2: to = std::min(size - 1, from + 1 + next(40)); break;
      default: to = next(static_cast<std::uint32_t>(size)); break;
    }
    // A move that would land on its own row is sent two rows further, wrapping at the end, so Move
    // always has something to do.
    if (to == from) to = (from + 2) % size;
    ASSERT_TRUE(edits.Move(from, to));
  }
  const std::string moved = written();
  // The moves must change the bytes, or the undo check below would prove nothing.
  EXPECT_FALSE(moved == bytes);
  while (edits.CanUndo()) edits.Undo();
  // Undoing the whole history restores the loaded bytes exactly.
  EXPECT_TRUE(written() == bytes);
  while (edits.CanRedo()) edits.Redo();
  EXPECT_TRUE(written() == moved);
}

}  // namespace
}  // namespace zl
