/*
 * Checks PropertyRow, the editable row of a settings page: a row is bound to caller storage or
 * keeps its own, the Take methods change the edited value and display, Commit stores the value,
 * and Refresh reads it back into the display. PageRows holds rows for a RowOwner, numbers them and
 * passes on redraw requests. AddRows builds rows from RowDefinition tables whose label and choices
 * are text ids resolved through LookupText.
 */
#include "settings/property_row.h"

#include <gtest/gtest.h>

#include <limits>

#include "locale/text_lookup.h"
#include "settings/property_page.h"

namespace zl {
namespace {

TEST(PropertyRow, YesNoRowOutOfRangeShowsAndStoresFirstChoice) {
  for (RowKind kind : {RowKind::kYesNo, RowKind::kYesNo9}) {
    std::int32_t flag = 5;
    // A flag of 5 is outside the two choices, so the row shows the first and Commit stores its
    // index, 0.
    auto row = MakeBoundRow(kind, &flag, 0, u"Flag");
    ASSERT_EQ(row->choices.size(), 2u);
    EXPECT_EQ(row->choices[0], LookupText(4));  // "No"
    EXPECT_EQ(row->choices[1], LookupText(3));  // "Yes"
    EXPECT_EQ(row->current, 0);
    EXPECT_EQ(row->display, row->choices[0]);
    row->Commit();
    EXPECT_EQ(flag, 0);
  }
}

TEST(PropertyRow, ByteChoiceHoldingMinusOneShowsFirstChoice) {
  std::int8_t b = -1;
  // Choices come from the slash-separated text; TakeChoice(2) then stores the index 2, not the
  // text 6.
  auto row = MakeBoundRow(RowKind::kByteChoice, &b, 0, u"Size", std::nullopt, u"4/5/6");
  EXPECT_EQ(row->current, 0);
  EXPECT_EQ(row->display, u"4");
  row->TakeChoice(2);
  row->Commit();
  EXPECT_EQ(b, 2);
}

TEST(PropertyRow, OwnChoicesOfYesNoRowReplaceNoAndYes) {
  std::int32_t notGetIcons = 1;
  // Own choices replace No and Yes, and the stored 1 selects the second.
  auto row = MakeBoundRow(RowKind::kYesNo9, &notGetIcons, 0, u"Read icons", std::nullopt,
                          u"Read/Not read");
  EXPECT_EQ(row->choices, (std::vector<Text>{u"Read", u"Not read"}));
  EXPECT_EQ(row->display, u"Not read");
}

TEST(PropertyRow, ChoicesTextSplitsAtSlashesSkippingEmptyPieces) {
  struct Case {
    const char16_t* text;
    std::vector<Text> choices;
  } cases[] = {
      {u"Close/Minimize", {u"Close", u"Minimize"}},
      {u"a//b/", {u"a", u"b"}},
      {u"/x", {u"x"}},
      {u"Left-Top/Left-Bottom/Right-Bottom/Right-Top",
       {u"Left-Top", u"Left-Bottom", u"Right-Bottom", u"Right-Top"}},
  };
  for (const Case& c : cases) {
    std::int32_t v = 1;
    // Empty pieces are dropped, and longestChoice is the length in units of the longest piece.
    auto row = MakeBoundRow(RowKind::kChoice10, &v, 0, u"L", std::nullopt, c.text);
    EXPECT_EQ(row->choices, c.choices);
    std::size_t longest = 0;
    for (const Text& t : c.choices) longest = std::max(longest, t.size());
    EXPECT_EQ(row->longestChoice, longest);
  }
}

TEST(PropertyRow, ChoiceIndexOutsideTheChoicesIsIgnored) {
  std::int32_t v = 1;
  auto row = MakeBoundRow(RowKind::kChoice, &v, 0, u"L", std::nullopt, u"a/b");
  // Both indexes fall outside the two choices, so current stays at 1.
  row->TakeChoice(2);
  row->TakeChoice(-1);
  EXPECT_EQ(row->current, 1);
  EXPECT_EQ(row->display, u"b");
  row->TakeChoice(0);
  row->Commit();
  EXPECT_EQ(v, 0);
}

TEST(PropertyRow, ChoiceRowWithoutChoicesShowsNothingAndStoresNothing) {
  std::int32_t v = 7;
  std::int8_t b = 7;
  auto row = MakeBoundRow(RowKind::kChoice, &v, 0, u"L");
  // A lone slash yields only empty pieces, so this row has no choices either, and TakeChoice and
  // Commit leave both 7s untouched.
  auto byteRow = MakeBoundRow(RowKind::kByteChoice, &b, 0, u"L", std::nullopt, u"/");
  for (PropertyRow* r : {row.get(), byteRow.get()}) {
    EXPECT_TRUE(r->choices.empty());
    EXPECT_EQ(r->display, u"");
    r->TakeChoice(0);
    r->Commit();
  }
  EXPECT_EQ(v, 7);
  EXPECT_EQ(b, 7);
}

TEST(PropertyRow, NumberTextIsReadAsDecimalAndShownAsTypedUntilRefresh) {
  struct Case {
    const char16_t* typed;
    std::int32_t stored;
  } cases[] = {
      {u"12abc", 12},
      {u"", 0},
      {u"abc", 0},
      {u"  -7x", -7},
      {u"\t+5", 5},
      {u"--5", 0},
      {u"2147483647", std::numeric_limits<std::int32_t>::max()},
      {u"99999999999", std::numeric_limits<std::int32_t>::max()},
      {u"-99999999999", std::numeric_limits<std::int32_t>::min()},
  };
  for (RowKind kind : {RowKind::kNumber, RowKind::kNumber21}) {
    for (const Case& c : cases) {
      std::int32_t v = 42;
      auto row = MakeBoundRow(kind, &v, 0, u"N");
      EXPECT_EQ(row->display, u"42");
      // Commit parses the typed text the way NumberFromText does, clamped to 32 bits, while the
      // display keeps the typed text until Refresh formats the stored number.
      row->TakeText(c.typed);
      row->Commit();
      EXPECT_EQ(v, c.stored) << ToUtf8(c.typed);
      EXPECT_EQ(row->display, c.typed);
      row->Refresh();
      EXPECT_EQ(row->display, DecimalText(c.stored));
    }
  }
}

TEST(PropertyRow, ByteNumberKeepsTheLowEightBitsSigned) {
  auto row = MakeOwnStorageRow(RowKind::kByteNumber, RowStorage::kSmallValue, 0, u"Sep");
  // 200 kept to its low eight bits as a signed value is 200 - 256 = -56.
  row->TakeText(u"200");
  EXPECT_EQ(row->current, -56);
  row->Commit();
  EXPECT_EQ(row->smallValue, -56);
  EXPECT_EQ(row->display, u"200");
  row->Refresh();
  EXPECT_EQ(row->display, u"-56");
}

TEST(PropertyRow, TextIsCutToCapacityWhenCommitted) {
  Text field = u"old";
  auto row = MakeBoundRow(RowKind::kText, &field, 80, u"Date format");
  EXPECT_EQ(row->display, u"old");
  const Text typed(100, u'x');
  // The display shows all 100 units; Commit keeps capacity - 1 = 79, leaving room for a
  // terminator.
  row->TakeText(typed);
  EXPECT_EQ(row->display, typed);
  row->Commit();
  EXPECT_EQ(field, Text(79, u'x'));
}

TEST(PropertyRow, TextFromListHasTheBoundTextFirstAndCutsAtCapacity) {
  Text font = u"Tahoma";
  auto row = MakeBoundRow(RowKind::kTextFromList, &font, 32, u"Menu font name", std::nullopt,
                          u"Arial/Tahoma/Courier");
  // The bound text comes first, ahead of the split list, even when the list repeats it.
  EXPECT_EQ(row->choices, (std::vector<Text>{u"Tahoma", u"Arial", u"Tahoma", u"Courier"}));
  EXPECT_EQ(row->current, 0);
  EXPECT_EQ(row->display, u"Tahoma");
  row->TakeChoice(3);
  row->Commit();
  EXPECT_EQ(font, u"Courier");
  // The first choice follows the bound text at the next refresh.
  row->Refresh();
  EXPECT_EQ(row->choices[0], u"Courier");
  // An added choice goes at the end, index 4, and its 40 units are cut to 31 by capacity 32.
  row->AddChoice(Text(40, u'f'));
  row->TakeChoice(4);
  row->Commit();
  EXPECT_EQ(font, Text(31, u'f'));
}

TEST(PropertyRow, TimeOfDayShowsAndStoresHoursAndMinutes) {
  std::int32_t hours = 7, minutes = 5;
  auto row = MakeBoundRow(RowKind::kTimeOfDay, &hours, 0, u"Alarm");
  // The minutes are attached after the row is made, so Refresh is needed before the display shows
  // them.
  row->secondValue = &minutes;
  row->Refresh();
  EXPECT_EQ(row->display, u"07:05");
  RowTime t = row->time;
  t.hour = 23;
  t.minute = 59;
  row->TakeTime(t);
  EXPECT_EQ(row->display, u"23:59");
  row->Commit();
  EXPECT_EQ(hours, 23);
  EXPECT_EQ(minutes, 59);
}

TEST(PropertyRow, DateTimeConvertsFileTimesWithoutTimeZone) {
  std::uint64_t fileTime = 0;
  auto row = MakeBoundRow(RowKind::kDateTime, &fileTime, 0, u"When");
  // A file time of 0 shows as 1601/01/01 00:00; a row bound to nothing shows zero fields.
  EXPECT_EQ(row->display, u"1601/01/01 00:00");
  auto unbound = MakeBoundRow(RowKind::kDateTime, RowValue{}, 0, u"When");
  EXPECT_EQ(unbound->display, u"0000/00/00 00:00");

  // 2024-02-29 13:45:30.250, a Thursday.
  RowTime leap{2024, 2, 0, 29, 13, 45, 30, 250};
  row->TakeTime(leap);
  EXPECT_EQ(row->display, u"2024/02/29 13:45");
  row->Commit();
  // The stored value counts 100-nanosecond units since 1601 with no zone offset, milliseconds
  // included.
  EXPECT_EQ(fileTime, 133536879302500000ull);
  row->Refresh();
  // Refresh fills in the day of the week, which TakeTime did not take from its input.
  leap.dayOfWeek = 4;
  EXPECT_EQ(row->time, leap);

  // Fields that name no moment leave the stored time alone.
  row->TakeTime(RowTime{2023, 2, 0, 29, 0, 0, 0, 0});
  // February 29 does not exist in 2023, so Commit keeps the earlier time.
  row->Commit();
  EXPECT_EQ(fileTime, 133536879302500000ull);
}

TEST(PropertyRow, CaptionHasNoValue) {
  auto row = MakeBoundRow(RowKind::kCaption, RowValue{}, 0, u"A long caption");
  EXPECT_EQ(row->display, u"");
  EXPECT_EQ(row->description, u"A long caption");
  row->Commit();
}

TEST(PropertyRow, DescriptionFallsBackToTheLabel) {
  Text t;
  EXPECT_EQ(MakeBoundRow(RowKind::kText, &t, 260, u"Label")->description, u"Label");
  EXPECT_EQ(MakeBoundRow(RowKind::kText, &t, 260, u"Label", u"Help")->description, u"Help");
}

TEST(PropertyRow, OwnTextRowHoldsTwoHundredFiftyNineUnits) {
  auto row = MakeOwnStorageRow(RowKind::kText, RowStorage::kOwnText, 12, u"Menu background");
  // Own text storage gets 260 units regardless of the 12 passed, so 300 typed units keep 259.
  EXPECT_EQ(row->capacity, 260u);
  row->TakeText(Text(300, u'1'));
  row->Commit();
  EXPECT_EQ(row->ownText, Text(259, u'1'));
}

// Records each row index the owner is asked to redraw.
struct RecordingOwner : RowOwner {
  std::vector<int> redrawn;
  void RedrawRow(int index) override { redrawn.push_back(index); }
};

TEST(PropertyRow, AfterCommitRunsAfterStoringAndMayAskForARedraw) {
  RecordingOwner owner;
  PageRows rows(&owner);
  std::int32_t height = 3;
  std::int32_t seen = -1, result = 0;
  auto row = MakeOwnStorageRow(RowKind::kByteNumber, RowStorage::kSmallValue, 0, u"Sep",
                               std::nullopt, std::nullopt, [&](PropertyRow& r) {
                                 // afterCommit runs once the value is stored, so it sees 5 and
                                 // sets height to 7.
                                 seen = r.smallValue;
                                 height = r.smallValue + 2;
                                 return result;
                               });
  rows.AddRow(MakeBoundRow(RowKind::kCaption, RowValue{}, 0, u"first"));
  rows.AddRow(std::move(row));
  PropertyRow& sep = rows[1];
  sep.TakeText(u"5");
  sep.Commit();
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(height, 7);
  EXPECT_TRUE(owner.redrawn.empty());
  // A nonzero result asks the owner to redraw the row at its page index, 1.
  result = 1;
  sep.Commit();
  EXPECT_EQ(owner.redrawn, std::vector<int>{1});
}

TEST(PageRows, AddRowSetsOwnerAndIndexAndRefusesNothing) {
  RecordingOwner owner;
  PageRows rows(&owner);
  // A null row is refused with kFail and nothing is added.
  EXPECT_EQ(rows.AddRow(nullptr), kFail);
  EXPECT_TRUE(rows.empty());
  std::int32_t a = 1, b = 2;
  EXPECT_EQ(rows.AddRow(MakeBoundRow(RowKind::kNumber, &a, 0, u"a")), 0);
  // Each success returns 0, not the new row's index; indexes follow insertion order.
  EXPECT_EQ(rows.AddRow(MakeBoundRow(RowKind::kNumber, &b, 0, u"b")), 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].index, 1);
  EXPECT_EQ(rows[1].owner, &owner);
  EXPECT_EQ(rows.At(2), nullptr);
  EXPECT_EQ(rows.At(-1), nullptr);
}

TEST(RowTable, MakesBoundAndOwnStorageRows) {
  Text sound = u"\\WINDOWS\\Infend.wav";
  std::int32_t corner = 2;
  int commits = 0;
  // value returns the storage to bind; the definition without one gets its own storage, which here
  // is smallValue.
  const RowDefinition table[] = {
      {.kind = RowKind::kText,
       .label = 37,
       .value = [&] { return RowValue(&sound); },
       .capacity = 260,
       .action = RowAction::kFileChooser,
       .smallValue = 1},
      {.kind = RowKind::kChoice10,
       .label = 20490,
       .value = [&] { return RowValue(&corner); },
       .description = 20490,
       .choices = 20492},
      {.kind = RowKind::kByteNumber,
       .label = 28,
       .afterCommit = [&](PropertyRow&) { return ++commits, 0; }},
  };
  PageRows rows;
  EXPECT_EQ(AddRows(rows, table), 0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].display, sound);
  EXPECT_TRUE(rows[0].HasAction());
  EXPECT_EQ(rows[0].smallValue, 1);
  EXPECT_EQ(rows[0].capacity, 260u);
  EXPECT_FALSE(rows[1].HasAction());
  EXPECT_EQ(rows[1].label, LookupText(20490));
  // The choices text id gives four pieces when it has text and none when the lookup is empty.
  EXPECT_EQ(rows[1].choices.size(), LookupText(20492).empty() ? 0u : 4u);
  // The own-storage row edits its small value.
  rows[2].smallValue = 1;
  rows[2].Refresh();
  EXPECT_EQ(rows[2].display, u"1");
  rows[2].TakeText(u"5");
  rows[2].Commit();
  EXPECT_EQ(rows[2].smallValue, 5);
  EXPECT_EQ(commits, 1);

  // A text passed to MakeRow replaces the label and also serves as the description.
  auto formatted = MakeRow(table[0], Text(u"User icon 3"));
  EXPECT_EQ(formatted->label, u"User icon 3");
  EXPECT_EQ(formatted->description, u"User icon 3");
}

}  // namespace
}  // namespace zl
