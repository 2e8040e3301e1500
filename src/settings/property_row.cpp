/*
 * Implements property rows. Each row binds to one variable through RowValue, keeps an edited value
 * in current, time or display, and writes it back only on Commit. Init fills label, description
 * and choices, then calls Refresh to read the bound variable into that edit state. TakeText,
 * TakeChoice and TakeTime change only the edit state. Commit stores it at the variable's own
 * width, runs afterCommit, and redraws through the owner when afterCommit returns 1. Helpers
 * convert 100-nanosecond file times to calendar fields and back, and parse decimal text with
 * clamping.
 */
#include "settings/property_row.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

#include "config/colour.h"
#include "locale/text_lookup.h"

namespace zl {
namespace {

constexpr unsigned kTextNo = 4;
constexpr unsigned kTextYes = 3;

// The bound variable of type T, or nothing when the row's binding is absent
// or of another type.
template <typename T>
T* Bound(const RowValue& value) {
  // A row whose binding holds another type gets nullptr, so it neither shows nor stores that
  // value.
  T* const* p = std::get_if<T*>(&value);
  return p ? *p : nullptr;
}

// These kinds store an index into choices. kTextFromList is not among them, because it stores the
// chosen text itself.
bool IsChoiceKind(RowKind kind) {
  switch (kind) {
    case RowKind::kByteChoice:
    case RowKind::kByteYesNo:
    case RowKind::kChoice:
    case RowKind::kYesNo:
    case RowKind::kYesNo9:
    case RowKind::kChoice10:
      return true;
    default:
      return false;
  }
}

// Byte kinds bind std::int8_t; the other number and choice kinds bind std::int32_t.
bool IsByteKind(RowKind kind) {
  return kind == RowKind::kByteChoice || kind == RowKind::kByteYesNo ||
         kind == RowKind::kByteNumber;
}

// Widens each byte to one char16_t, which is right only for ASCII. The callers pass snprintf or
// to_string output, which here is digits and separators.
Text AsciiText(const char* s) {
  Text t;
  for (; *s; ++s) t.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
  return t;
}

// For example, hour 9 and minute 5 give "09:05".
Text FormatClock(const RowTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
  return AsciiText(buf);
}

Text FormatDateTime(const RowTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return AsciiText(buf);
}

// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kDaysBefore1970 = 134774;
// File times count 100-nanosecond ticks: 10,000 per millisecond and 86,400 × 10^7 per day.
constexpr std::uint64_t kTicksPerMs = 10'000;
constexpr std::uint64_t kTicksPerDay = 864'000'000'000ull;

}  // namespace

// Picks the edit control for a kind; kCaption gets none.
RowEditor EditorOf(RowKind kind) {
  switch (kind) {
    case RowKind::kText:
      return RowEditor::kTextBox;
    case RowKind::kNumber:
    case RowKind::kByteNumber:
    case RowKind::kNumber21:
      return RowEditor::kNumberBox;
    case RowKind::kByteChoice:
    case RowKind::kByteYesNo:
    case RowKind::kChoice:
    case RowKind::kYesNo:
    case RowKind::kTextFromList:
    case RowKind::kYesNo9:
    case RowKind::kChoice10:
      return RowEditor::kDropDown;
    case RowKind::kTimeOfDay:
    case RowKind::kDateTime:
      return RowEditor::kPicker;
    case RowKind::kCaption:
      break;
  }
  return RowEditor::kNone;
}

RowTime TimeFromFileTime(std::uint64_t fileTime) {
  RowTime t;
  // File times at or above 2^63 give the default RowTime.
  if (fileTime >= (std::uint64_t{1} << 63)) return t;
  using namespace std::chrono;
  const auto days = static_cast<std::int64_t>(fileTime / kTicksPerDay);
  std::uint64_t rest = fileTime % kTicksPerDay;
  // Subtracting the offset turns days since 1601 into days since the Unix epoch. For example,
  // 134774 days' worth of ticks gives sys_days 0, a Thursday, so dayOfWeek is 4 (c_encoding counts
  // Sunday as 0).
  const sys_days date{std::chrono::days{days - kDaysBefore1970}};
  const year_month_day ymd{date};
  t.year = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
  t.month = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
  t.dayOfWeek = static_cast<std::uint16_t>(weekday{date}.c_encoding());
  const std::uint64_t ms = rest / kTicksPerMs;
  // rest is below one day, so the hour comes out between 0 and 23.
  t.hour = static_cast<std::uint16_t>(ms / 3'600'000);
  t.minute = static_cast<std::uint16_t>(ms / 60'000 % 60);
  t.second = static_cast<std::uint16_t>(ms / 1'000 % 60);
  t.milliseconds = static_cast<std::uint16_t>(ms % 1'000);
  return t;
}

std::optional<std::uint64_t> FileTimeFromTime(const RowTime& t) {
  using namespace std::chrono;
  // dayOfWeek is neither checked nor used, so the moment depends only on the calendar and clock
  // fields.
  if (t.year < 1601 || t.year > 30827 || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.milliseconds > 999)
    return std::nullopt;
  const year_month_day ymd{year{t.year}, month{t.month}, day{t.day}};
  // ok() rejects dates that do not exist, such as month 2, day 30.
  if (!ymd.ok()) return std::nullopt;
  const std::int64_t days = sys_days{ymd}.time_since_epoch().count() + kDaysBefore1970;
  const std::uint64_t ms = ((t.hour * 60ull + t.minute) * 60ull + t.second) * 1000ull +
                           t.milliseconds;
  return static_cast<std::uint64_t>(days) * kTicksPerDay + ms * kTicksPerMs;
}

// Skips leading white space, takes one optional sign, and reads digits until the first non-digit.
// For example, "  42kg" gives 42, "abc" gives 0, and "+99999999999" clamps to 2147483647.
std::int32_t ReadDecimal(TextView text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::int64_t magnitude = 0;
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    magnitude = std::min(kLimit, magnitude * 10 + (text[i] - u'0'));
  const std::int64_t v = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

Text DecimalText(std::int64_t value) { return AsciiText(std::to_string(value).c_str()); }

void PropertyRow::AddChoice(TextView choice) {
  choices.emplace_back(choice);
  longestChoice = std::max(longestChoice, choice.size());
}

// Empty pieces are skipped: "a//b/" adds "a" and "b", and an empty text adds nothing.
void PropertyRow::AddChoices(TextView choicesText) {
  std::size_t start = 0;
  while (start <= choicesText.size()) {
    std::size_t end = choicesText.find(u'/', start);
    if (end == TextView::npos) end = choicesText.size();
    if (end > start) AddChoice(choicesText.substr(start, end - start));
    start = end + 1;
  }
}

void PropertyRow::Init(RowKind k, RowValue v, std::uint32_t cap, TextView lbl,
                       std::optional<TextView> desc, std::optional<TextView> choicesText,
                       AfterCommit after) {
  kind = k;
  value = v;
  capacity = cap;
  afterCommit = std::move(after);
  label = Text(lbl);
  // Without its own description, a row describes itself with its label.
  description = desc ? Text(*desc) : label;
  if (kind == RowKind::kCaption) display.clear();
  // The first choice is the bound text itself; the listed choices follow it.
  if (kind == RowKind::kTextFromList) {
    const Text* text = Bound<Text>(value);
    AddChoice(text ? *text : Text());
  }
  if (choicesText) AddChoices(*choicesText);
  // Yes/no kinds without their own choices get No at index 0 and Yes at index 1.
  if (!choicesText &&
      (kind == RowKind::kByteYesNo || kind == RowKind::kYesNo || kind == RowKind::kYesNo9)) {
    AddChoice(LookupText(kTextNo));
    AddChoice(LookupText(kTextYes));
  }
  // The display shows the bound variable as soon as the row exists.
  Refresh();
}

std::unique_ptr<PropertyRow> MakeBoundRow(RowKind kind, RowValue value, std::uint32_t capacity,
                                          TextView label, std::optional<TextView> description,
                                          std::optional<TextView> choicesText,
                                          AfterCommit afterCommit) {
  std::unique_ptr<PropertyRow> row(new PropertyRow());
  row->Init(kind, value, capacity, label, description, choicesText, std::move(afterCommit));
  return row;
}

std::unique_ptr<PropertyRow> MakeOwnStorageRow(RowKind kind, RowStorage storage,
                                               std::uint32_t capacity, TextView label,
                                               std::optional<TextView> description,
                                               std::optional<TextView> choicesText,
                                               AfterCommit afterCommit) {
  std::unique_ptr<PropertyRow> row(new PropertyRow());
  RowValue value;
  if (storage == RowStorage::kOwnText) {
    row->ownText.clear();
    value = &row->ownText;
    // An own-text row always gets the fixed capacity, whatever the caller passed.
    capacity = PropertyRow::kOwnTextCapacity;
  } else {
    // Every other storage binds the row's smallValue.
    value = &row->smallValue;
  }
  row->Init(kind, value, capacity, label, description, choicesText, std::move(afterCommit));
  return row;
}

void PropertyRow::Refresh() {
  switch (kind) {
    case RowKind::kCaption:
      break;
    case RowKind::kText:
      if (const Text* text = Bound<Text>(value)) display = *text;
      break;
    case RowKind::kNumber:
    case RowKind::kNumber21:
      if (const std::int32_t* n = Bound<std::int32_t>(value)) {
        current = *n;
        display = DecimalText(current);
      }
      break;
    case RowKind::kByteNumber:
      if (const std::int8_t* b = Bound<std::int8_t>(value)) {
        current = *b;
        display = DecimalText(current);
      }
      break;
    case RowKind::kByteChoice:
    case RowKind::kByteYesNo:
    case RowKind::kChoice:
    case RowKind::kYesNo:
    case RowKind::kYesNo9:
    case RowKind::kChoice10: {
      if (choices.empty()) {
        display.clear();
        break;
      }
      std::optional<std::int32_t> stored;
      if (IsByteKind(kind)) {
        if (const std::int8_t* b = Bound<std::int8_t>(value)) stored = *b;
      } else if (const std::int32_t* n = Bound<std::int32_t>(value)) {
        stored = *n;
      }
      // Without a binding of the right type, current keeps its previous value.
      if (stored) current = *stored;
      // Read as unsigned, a negative index lies beyond the choices too.
      if (static_cast<std::uint32_t>(current) >= choices.size()) current = 0;
      display = choices[static_cast<std::size_t>(current)];
      break;
    }
    case RowKind::kTextFromList:
      if (choices.empty()) {
        display.clear();
        break;
      }
      // choices[0] tracks the bound text, so the list's first entry is always the current value,
      // and longestChoice grows to fit it.
      if (const Text* text = Bound<Text>(value)) choices[0] = *text;
      longestChoice = std::max(longestChoice, choices[0].size());
      current = 0;
      display = choices[0];
      break;
    case RowKind::kTimeOfDay:
      if (const std::int32_t* hours = Bound<std::int32_t>(value))
        time.hour = static_cast<std::uint16_t>(*hours);
      // Minutes come from the separate secondValue variable; without it, time.minute keeps its
      // value.
      if (secondValue) time.minute = static_cast<std::uint16_t>(*secondValue);
      display = FormatClock(time);
      break;
    case RowKind::kDateTime: {
      const std::uint64_t* fileTime = Bound<std::uint64_t>(value);
      time = fileTime ? TimeFromFileTime(*fileTime) : RowTime{};
      display = FormatDateTime(time);
      break;
    }
  }
}

void PropertyRow::TakeText(TextView text) {
  switch (kind) {
    case RowKind::kText:
      display = Text(text);
      break;
    case RowKind::kNumber:
    case RowKind::kNumber21:
      current = ReadDecimal(text);
      display = Text(text);
      break;
    case RowKind::kByteNumber:
      // For example, "200" gives 200 & 0xFF = 200, which is -56 as int8. The display keeps "200"
      // until the next Refresh.
      current = static_cast<std::int8_t>(ReadDecimal(text) & 0xFF);
      display = Text(text);
      break;
    // Choice, caption and time kinds ignore typed text.
    default:
      break;
  }
}

void PropertyRow::TakeChoice(std::int32_t choice) {
  // An index outside the choices is ignored, leaving the edit state unchanged.
  if (choice < 0 || static_cast<std::size_t>(choice) >= choices.size()) return;
  current = choice;
  display = choices[static_cast<std::size_t>(choice)];
}

void PropertyRow::TakeTime(const RowTime& value) {
  time = value;
  if (kind == RowKind::kTimeOfDay) display = FormatClock(time);
  if (kind == RowKind::kDateTime) display = FormatDateTime(time);
}

void PropertyRow::Commit() {
  switch (kind) {
    case RowKind::kCaption:
      break;
    case RowKind::kText:
    case RowKind::kTextFromList:
      if (Text* text = Bound<Text>(value)) {
        // room counts characters without the terminator, while capacity includes it. For example,
        // capacity 256 with room 40 gives a limit of 41.
        const std::size_t limit = room ? std::min<std::size_t>(capacity, room() + 1) : capacity;
        *text = Truncated(display, limit);
        // A colour row's text, typed or chosen, is what its field holds.
        if (colourTarget) *colourTarget = ColourFromText(*text);
      }
      break;
    case RowKind::kByteChoice:
    case RowKind::kByteYesNo:
    case RowKind::kByteNumber:
      // A choice row without choices has nothing to store.
      if (IsChoiceKind(kind) && choices.empty()) break;
      // Only the low byte is stored, so current -56 is written as -56.
      if (std::int8_t* b = Bound<std::int8_t>(value))
        *b = static_cast<std::int8_t>(current & 0xFF);
      break;
    case RowKind::kTimeOfDay:
      if (std::int32_t* hours = Bound<std::int32_t>(value)) *hours = time.hour;
      if (secondValue) *secondValue = time.minute;
      break;
    case RowKind::kDateTime:
      if (std::uint64_t* fileTime = Bound<std::uint64_t>(value)) {
        // Calendar fields that name no moment leave the stored time as it was.
        if (auto converted = FileTimeFromTime(time)) *fileTime = *converted;
      }
      break;
    case RowKind::kNumber:
    case RowKind::kChoice:
    case RowKind::kYesNo:
    case RowKind::kYesNo9:
    case RowKind::kChoice10:
    case RowKind::kNumber21:
      // The same guard as for the byte kinds: an index with no choices behind it is not stored.
      if (IsChoiceKind(kind) && choices.empty()) break;
      if (std::int32_t* n = Bound<std::int32_t>(value)) *n = current;
      break;
  }
  // Runs for every kind, captions included. A return of 1 asks for a redraw, which happens only
  // when the row has an owner.
  if (afterCommit && afterCommit(*this) == 1 && owner) owner->RedrawRow(index);
}

}  // namespace zl
