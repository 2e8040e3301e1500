// The pages whose rows also edit the editor's own settings: General
// Settings (the start switches, the editor's language) and Menu (the menu
// program's language, the separator height).
#include <optional>

#include "locale/autostart.h"
#include "locale/language_modules.h"
#include "locale/program_settings.h"
#include "settings/settings_pages.h"
#include "settings/settings_pages_rows.h"

namespace zl {
namespace {

using pages::Field;
using pages::kShortText;
using pages::kText;
using C = Configuration;

// The switches are unsigned 32-bit values; the rows edit them as the
// signed integers of their kind.
std::int32_t& Switch(std::uint32_t ProgramSwitches::*field) {
  // The reference aliases the switch field in the store returned by Switches(). A row's write
  // therefore lands directly in the switch, and values above the signed range read back as
  // negative.
  return reinterpret_cast<std::int32_t&>(Switches().*field);
}
std::int32_t& SwitchStartup() { return Switch(&ProgramSwitches::startup); }
std::int32_t& SwitchTwocol() { return Switch(&ProgramSwitches::twocol); }
std::int32_t& SwitchSimple() { return Switch(&ProgramSwitches::simple); }
std::int32_t& SwitchNotask() { return Switch(&ProgramSwitches::notask); }

// These are after-commit steps. The row argument is unused, and each step acts on the switch value
// that the row has just written through its binding; every one returns 0.
std::int32_t ApplyAutostartRow(PropertyRow&) {
  ApplyAutostart();
  return 0;
}

std::int32_t StoreTwocolRow(PropertyRow&) {
  StoreTwocol();
  return 0;
}

std::int32_t StoreSimpleRow(PropertyRow&) {
  StoreSimple();
  return 0;
}

std::int32_t StoreNotaskRow(PropertyRow&) {
  StoreNotask();
  return 0;
}

// The code of the row's chosen entry of a language list; nothing when the
// row shows no entry of it.
std::optional<std::uint32_t> ChosenCode(const PropertyRow& row,
                                        const std::vector<LanguageEntry>& languages) {
  // Guards both a negative entry, where no choice is shown, and an entry past the list. For
  // example, current 5 with a 5-entry list gives nothing, and the caller then leaves the language
  // as it was.
  if (row.current < 0 || static_cast<std::size_t>(row.current) >= languages.size()) {
    return std::nullopt;
  }
  return languages[static_cast<std::size_t>(row.current)].code;
}

std::int32_t SetEditorLanguage(PropertyRow& row) {
  // The editor's language goes through StoreEditorLanguage, while the menu program's language
  // below is written straight into the configuration.
  if (auto code = ChosenCode(row, EditorLanguageList())) StoreEditorLanguage(*code);
  return 0;
}

std::int32_t SetMenuLanguage(PropertyRow& row) {
  if (auto code = ChosenCode(row, MenuLanguageList())) Config().language = *code;
  return 0;
}

std::int32_t StoreSeparatorHeight(PropertyRow& row) {
  // The row holds the height minus 2. Entry 0 stores a height of 2 and entry 6 stores 8;
  // PrepareSeparatorHeight subtracts the same offset to read it back.
  Config().sepLineHeight = row.smallValue + 2;
  return 0;
}

// Turns a function that returns a reference to a working int into a row binding. The binding calls
// the function each time it is read, so the row always addresses the current storage.
template <std::int32_t& (*Variable)()>
std::function<RowValue()> Setting() {
  return [] { return RowValue(&Variable()); };
}

void AddLanguageNames(PropertyRow& row, const std::vector<LanguageEntry>& languages) {
  for (const LanguageEntry& language : languages) row.AddChoice(language.name);
}

void PrepareEditorLanguage(PropertyRow& row) { AddLanguageNames(row, EditorLanguageList()); }
void PrepareMenuLanguage(PropertyRow& row) { AddLanguageNames(row, MenuLanguageList()); }
void PrepareSeparatorHeight(PropertyRow& row) {
  // The height is kept in the row's 8-bit small value.
  row.smallValue = static_cast<std::int8_t>(Config().sepLineHeight - 2);
}

// Rows of the General Settings page in display order. The language row is bound to
// EditorLanguagePosition and gets its entries from PrepareEditorLanguage. The switch rows commit
// through the switch store and their after-commit steps.
const pages::PreparedRow kGeneralRows[] = {
    {{.kind = RowKind::kYesNo, .label = 20059, .value = Setting<SwitchStartup>(),
      .afterCommit = ApplyAutostartRow}},
    {{.kind = RowKind::kNumber21, .label = 20, .value = Field(&C::startDelay)}},
    {{.kind = RowKind::kChoice, .label = 20038, .value = Setting<EditorLanguagePosition>(),
      .afterCommit = SetEditorLanguage},
     PrepareEditorLanguage},
    {{.kind = RowKind::kText, .label = 37, .value = Field(&C::notifySound), .capacity = kText,
      .action = RowAction::kFileChooser, .smallValue = 0}},
    {{.kind = RowKind::kText, .label = 20170, .value = Field(&C::sscreenPath), .capacity = kText,
      .action = RowAction::kPathChooser, .smallValue = 1}},
    {{.kind = RowKind::kNumber21, .label = 20169, .value = Field(&C::sscreenDelay)}},
    {{.kind = RowKind::kYesNo9, .label = 20138, .value = Field(&C::makeIconList)}},
    {{.kind = RowKind::kYesNo, .label = 20057, .value = Setting<SwitchTwocol>(),
      .afterCommit = StoreTwocolRow}},
    {{.kind = RowKind::kYesNo, .label = 20178, .value = Setting<SwitchSimple>(),
      .afterCommit = StoreSimpleRow}},
    {{.kind = RowKind::kYesNo, .label = 20165, .value = Setting<SwitchNotask>(),
      .afterCommit = StoreNotaskRow}},
    {{.kind = RowKind::kText, .label = 20498, .value = Field(&C::dateFormat), .capacity = kShortText,
      .action = RowAction::kDatePictureChooser}},
    {{.kind = RowKind::kText, .label = 20499, .value = Field(&C::timeFormat), .capacity = kShortText,
      .action = RowAction::kTimePictureChooser}},
};

// The language row is bound to MenuLanguagePosition, which FillMenuPage sets before these rows are
// made. Its entries come from the same list that the position indexes.
const pages::PreparedRow kMenuRows[] = {
    {{.kind = RowKind::kChoice, .label = 24, .value = Setting<MenuLanguagePosition>(),
      .afterCommit = SetMenuLanguage},
     PrepareMenuLanguage},
    {{.kind = RowKind::kText, .label = 25, .value = Field(&C::background), .capacity = kText,
      .description = 26, .action = RowAction::kBackgroundChooser}},
    {{.kind = RowKind::kYesNo9, .label = 20018, .value = Field(&C::smallBitmapStretch),
      .description = 20018, .choices = 20020}},
    {{.kind = RowKind::kYesNo9, .label = 30, .value = Field(&C::hideFileTypes)}},
    {{.kind = RowKind::kByteNumber, .label = 28, .afterCommit = StoreSeparatorHeight},
     PrepareSeparatorHeight},
    {{.kind = RowKind::kNumber21, .label = 29, .value = Field(&C::sepLineOffset)}},
    {{.kind = RowKind::kYesNo9, .label = 20039, .value = Field(&C::notGetIcons), .description = 20040,
      .choices = 20042}},
    {{.kind = RowKind::kYesNo9, .label = 20167, .value = Field(&C::scrollLongMenus)}},
    {{.kind = RowKind::kYesNo9, .label = 20168, .value = Field(&C::scrollBack)}},
    {{.kind = RowKind::kNumber21, .label = 20043, .value = Field(&C::topNums)}},
    {{.kind = RowKind::kChoice10, .label = 20490, .value = Field(&C::corner), .description = 20490,
      .choices = 20492}},
    {{.kind = RowKind::kYesNo9, .label = 20491, .value = Field(&C::cornerForAll)}},
    {{.kind = RowKind::kYesNo9, .label = 20521, .value = Field(&C::noIconBg)}},
    {{.kind = RowKind::kYesNo9, .label = 20522, .value = Field(&C::skipIcons)}},
    {{.kind = RowKind::kNumber21, .label = 20527, .value = Field(&C::fixedWidth)}},
};

}  // namespace

// A function-local static, so one working value is shared by every fill and by the language row's
// binding. It starts at 0 on first use.
std::int32_t& MenuLanguagePosition() {
  static std::int32_t position = 0;
  return position;
}

std::int32_t FillGeneralSettingsPage(PageRows& rows) { return pages::AddPreparedRows(rows, kGeneralRows); }

std::int32_t FillMenuPage(PageRows& rows) {
  // The position of the last entry of the menu-program language list whose
  // code is the configured language; 0 ("Default") when none matches.
  MenuLanguagePosition() = 0;
  const auto& languages = MenuLanguageList();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (languages[i].code == Config().language) MenuLanguagePosition() = static_cast<std::int32_t>(i);
  }
  // Rows are added only after the position is computed, because the language row reads it through
  // its binding when it is refreshed.
  return pages::AddPreparedRows(rows, kMenuRows);
}

}  // namespace zl
