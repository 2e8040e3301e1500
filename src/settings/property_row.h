// Property rows: one editable setting of the settings editor. A row holds a
// label, a kind, a reference to the variable it edits and the value as text;
// it converts between the variable and its display text (Refresh), turns
// editor input into its working value (TakeText, TakeChoice, TakeTime) and
// writes the working value back (Commit). Free of any window system: the
// property list shows and edits rows through these operations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/text.h"

namespace zl {

// Row kinds. The number is the kind's identity; 9, 10 and 21 behave exactly
// as 7, 6 and 2.
enum class RowKind : std::uint32_t {
  kCaption = 0,       // no value; the list draws the label alone, wrapped
  kText = 1,          // Text, `capacity` units with terminator
  kNumber = 2,        // int32_t, decimal
  kByteChoice = 3,    // int8_t index into the choices
  kByteYesNo = 4,     // int8_t, 0 No, 1 Yes
  kByteNumber = 5,    // int8_t, decimal
  kChoice = 6,        // int32_t index into the choices
  kYesNo = 7,         // int32_t, 0 No, 1 Yes
  kTextFromList = 8,  // Text; the bound text is always the first choice
  kYesNo9 = 9,        // as kYesNo
  kChoice10 = 10,     // as kChoice
  kTimeOfDay = 11,    // int32_t hours, minutes in `secondValue`
  kDateTime = 12,     // uint64_t file time (100 ns units since 1601-01-01)
  kNumber21 = 21,     // as kNumber
};

// The editor a kind is edited with in the value panel.
enum class RowEditor { kNone, kTextBox, kNumberBox, kDropDown, kPicker };
RowEditor EditorOf(RowKind kind);

// The operation behind a row's "..." button. Rows name it; the user
// interface runs it with the value panel. kNone: the row has no button.
enum class RowAction : std::uint32_t {
  kNone = 0,
  kMenuCommandChooser,  // menu, command or file for a tap; small value 0
  kFileChooser,         // a file; small value 1 selects folder choice
  kPathChooser,         // a folder; small value 1
  kDatePictureChooser,
  kTimePictureChooser,
  kBackgroundChooser,
  kImageChooser,
  kSkinChooser,
  kTrayIconChooser,
  kColourChooser,
  kAreaPresets,
  kIndicatorPresets,
  kTemplateHelp,
  kCommandChooser,       // Save shortcut window
  kShortcutFileChooser,  // Save shortcut window
  kButtonChooser,        // Hardware Buttons page
};

// The variable a row is bound to; its type follows the kind (see RowKind).
// A binding whose type does not fit the kind counts as absent.
using RowValue = std::variant<std::monostate, Text*, std::int32_t*, std::int8_t*, std::uint64_t*>;

// Working value of kinds 11 and 12, laid out as the platform's calendar
// record.
struct RowTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t dayOfWeek = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;
  bool operator==(const RowTime&) const = default;
};

// Calendar fields of a file time, without any time-zone change; all fields 0
// for a file time the calendar cannot hold (2^63 and above).
RowTime TimeFromFileTime(std::uint64_t fileTime);
// The file time of calendar fields; nothing when a field is out of range.
std::optional<std::uint64_t> FileTimeFromTime(const RowTime& time);

class PropertyRow;

// Whoever shows a row (the property list): asked to redraw the row when its
// after-commit operation returns 1.
class RowOwner {
 public:
  virtual ~RowOwner() = default;
  virtual void RedrawRow(int index) = 0;
};

// Runs after every commit; a result of 1 asks the owner to redraw the row.
using AfterCommit = std::function<std::int32_t(PropertyRow&)>;

// The general failure code of the platform, reported by Add row and Show page.
inline constexpr std::int32_t kFail = static_cast<std::int32_t>(0x80004005u);

// Where an own-storage row keeps its value.
enum class RowStorage : std::uint32_t {
  kSmallValue = 1,  // the row's small value (kinds 3 and 5)
  kOwnText = 3,     // the row's own text, capacity 260 (kind 1)
};

class PropertyRow {
 public:
  static constexpr std::uint32_t kOwnTextCapacity = 260;

  // Rows are made by MakeBoundRow and MakeOwnStorageRow; own-storage rows
  // point into themselves, so a row never moves.
  PropertyRow(const PropertyRow&) = delete;
  PropertyRow& operator=(const PropertyRow&) = delete;

  RowKind kind = RowKind::kCaption;
  RowValue value;                          // not owned; outlives the row
  std::int32_t* secondValue = nullptr;     // minutes of a kind-11 row
  RowTime time;                            // working value of kinds 11 and 12
  Text display;                            // the value as the list shows it
  Text description;                        // panel help text; the label when none given
  Text label;                              // first line of the row in the list
  std::vector<Text> choices;               // drop-down entries of choice kinds
  std::size_t longestChoice = 0;           // length of the longest choice
  AfterCommit afterCommit;                 // may be empty
  RowAction action = RowAction::kNone;     // the "..." button; kNone: no button
  std::uint32_t readOnly = 0;              // text editors refuse typing while bound
  std::int32_t index = 0;                  // position in its page, set by Add row
  std::uint8_t colourFlag = 0;             // 1: display is a colour text
  std::int8_t smallValue = 0;              // own storage, or a parameter of the action
  std::int32_t tag = 0;                    // free for the page
  Text ownText;                            // own storage of text rows
  std::uint32_t* colourTarget = nullptr;   // colour field; Commit stores the text's colour there
  RowOwner* owner = nullptr;               // set by Add row
  std::int32_t current = -1;               // selected choice, or number last taken
  std::uint32_t capacity = 0;              // units of the bound text, terminator included
  std::function<std::size_t()> room;       // may be empty; else at most this many characters are stored

  bool HasAction() const { return action != RowAction::kNone; }
  bool HasValue() const { return !std::holds_alternative<std::monostate>(value); }

  // Recomputes current, time and display from the bound variable.
  void Refresh();
  // Stores the working value in the bound variable, then runs after-commit.
  void Commit();
  // The text and number boxes' whole content.
  void TakeText(TextView text);
  // The drop-down list's selected entry; an index outside the choices is
  // ignored.
  void TakeChoice(std::int32_t index);
  // The date-time picker's value.
  void TakeTime(const RowTime& value);
  // Row actions set the display to a chosen text before they commit.
  void SetDisplay(TextView text) { display = Text(text); }

  // Appends the "/"-separated pieces of `choicesText`; empty pieces are
  // skipped.
  void AddChoices(TextView choicesText);
  void AddChoice(TextView choice);

 private:
  PropertyRow() = default;
  friend std::unique_ptr<PropertyRow> MakeBoundRow(RowKind, RowValue, std::uint32_t, TextView,
                                                   std::optional<TextView>,
                                                   std::optional<TextView>, AfterCommit);
  friend std::unique_ptr<PropertyRow> MakeOwnStorageRow(RowKind, RowStorage, std::uint32_t,
                                                        TextView, std::optional<TextView>,
                                                        std::optional<TextView>, AfterCommit);
  void Init(RowKind kind, RowValue value, std::uint32_t capacity, TextView label,
            std::optional<TextView> description, std::optional<TextView> choicesText,
            AfterCommit afterCommit);
};

// A row bound to a variable that lives outside it. Kinds 4, 7 and 9 without
// a choices text get "No" and "Yes" (string-table ids 4 and 3).
std::unique_ptr<PropertyRow> MakeBoundRow(RowKind kind, RowValue value, std::uint32_t capacity,
                                          TextView label,
                                          std::optional<TextView> description = std::nullopt,
                                          std::optional<TextView> choicesText = std::nullopt,
                                          AfterCommit afterCommit = nullptr);

// A row that keeps its value itself: its small value (kSmallValue, kinds 3
// and 5; `capacity` unused) or its own text (kOwnText, kind 1; capacity 260).
std::unique_ptr<PropertyRow> MakeOwnStorageRow(RowKind kind, RowStorage storage,
                                               std::uint32_t capacity, TextView label,
                                               std::optional<TextView> description = std::nullopt,
                                               std::optional<TextView> choicesText = std::nullopt,
                                               AfterCommit afterCommit = nullptr);

// Reads a decimal integer as the number boxes do: leading blanks and one
// sign, digits up to the first other character, no digits gives 0; a value
// beyond the 32-bit range stops at its limit.
std::int32_t ReadDecimal(TextView text);
Text DecimalText(std::int64_t value);

}  // namespace zl
