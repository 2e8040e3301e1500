/*
 * Keeps the Save shortcut fields in one function-local static that the page's rows and the save
 * share. The two text rows hold no copies: each row's value function points into that static.
 * MissingShortcutField and SaveShortcutFile read the same fields the rows edit.
 */
#include "shell/save_shortcut.h"

#include "shell/file_commands.h"

namespace zl {

namespace {

// Each call of the returned function looks the fields up again and hands out a pointer to the
// chosen member, so every row reaches the one shared object.
std::function<RowValue()> FieldOf(Text ShortcutFields::*field) {
  return [field]() -> RowValue { return &(Shortcut().*field); };
}

const RowDefinition kRows[] = {
    {.kind = RowKind::kText, .label = kShortcutCommandLabel, .value = FieldOf(&ShortcutFields::command),
     .capacity = kShortcutFieldCapacity, .action = RowAction::kCommandChooser},
    {.kind = RowKind::kText, .label = kShortcutFileLabel, .value = FieldOf(&ShortcutFields::file),
     .capacity = kShortcutFieldCapacity, .action = RowAction::kShortcutFileChooser},
};

}  // namespace

ShortcutFields& Shortcut() {
  static ShortcutFields fields;
  return fields;
}

std::span<const RowDefinition> SaveShortcutRows() { return kRows; }

std::int32_t FillSaveShortcutPage(PageRows& rows) { return AddRows(rows, kRows); }

unsigned MissingShortcutField() {
  if (Shortcut().command.empty()) return kShortcutCommandLabel;
  if (Shortcut().file.empty()) return kShortcutFileLabel;
  return 0;
}

bool SaveShortcutFile() {
  ShortcutFields& fields = Shortcut();
  // The field keeps the extended name, so the window shows what was written: "a" becomes "a.lnk",
  // while "a.LNK" stays as it is.
  fields.file = WithExtension(fields.file, kShortcutExtension);
  return WriteShortcutFile(fields.file, fields.command);
}

}  // namespace zl
