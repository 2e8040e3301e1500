/*
 * Helpers for the actions behind a row's "..." button. They build popup entries and show menus and
 * file choosers anchored under the value panel's button. They also write a chosen value into the
 * panel's bound row and commit it. Each helper works on the row bound at the time of the call and
 * does nothing when no row is bound.
 */
#include "settings/ui/row_action_support.h"

#include <QLineEdit>
#include <QPushButton>

#include "dialogs/editor_state.h"
#include "locale/text_lookup.h"
#include "platform/device.h"
#include "settings/property_row.h"
#include "settings/settings_pages.h"
#include "settings/ui/property_list.h"
#include "settings/ui/value_panel.h"

namespace zl::ui {

PopupEntry TextEntry(int id, unsigned label) {
  return OwnTextEntry(id, LookupText(label));
}

PopupEntry OwnTextEntry(int id, TextView text) {
  PopupEntry entry;
  entry.id = id;
  entry.text = QString::fromStdU16String(Text(text));
  return entry;
}

QPoint ButtonCorner(const ValuePanel& panel) {
  const QPushButton* button = panel.Button();
  // The button's bottom-left corner is mapped to global coordinates so the popup opens directly
  // beneath it.
  return button->mapToGlobal(QPoint(0, button->height()));
}

int PopupAtButton(ValuePanel& panel, const QList<PopupEntry>& entries) {
  return Ask().Popup(&panel, ButtonCorner(panel), entries);
}

std::optional<CommandEntry> ChooseCommand(ValuePanel& panel, CommandTable table) {
  QList<PopupEntry> entries;
  const auto commands = Commands(table);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // Entry ids are the command's position plus one. The id the popup returns is handed to
    // CommandAt as it stands.
    entries << OwnTextEntry(static_cast<int>(i) + 1, CommandLabel(commands[i]));
  }
  return CommandAt(table, PopupAtButton(panel, entries));
}

std::optional<Text> ChooseFile(ValuePanel& panel, const FileChoice& choice) {
  FileRequest request;
  request.folderChoice =
      choice.folderChoice || (choice.folderFromRow && panel.BoundRow() && panel.BoundRow()->smallValue == 1);
  request.mustExist = choice.mustExist;
  request.fixedFolder = choice.fixedFolder;
  request.startFolder =
      choice.start == StartIn::kProgramFolder ? CurrentDevice().ProgramFolder() : Editor().fileDialogFolder;
  request.filter = choice.filter;
  // Both a cancelled dialog and an empty result give nullopt, so callers never receive an empty
  // path.
  if (!Ask().ChooseFile(&panel, request) || request.result.empty()) return std::nullopt;
  return request.result;
}

void SetRowValue(ValuePanel& panel, TextView text) {
  PropertyRow* row = panel.BoundRow();
  if (!row) return;
  row->SetDisplay(text);
  // The text box reports the change and the panel commits it as typed input;
  // the commit below also covers a text that was already in the box.
  panel.TextBox()->setText(QString::fromStdU16String(Text(text)));
  // Commits only if the same row is still bound after setText's change handling has run.
  if (panel.BoundRow() == row) row->Commit();
}

void SetFileValue(ValuePanel& panel, TextView text) {
  PropertyRow* row = panel.BoundRow();
  if (!row) return;
  // When the row's value points at a text buffer, the file text is first stored there, cut to the
  // row's capacity.
  if (auto* const* bound = std::get_if<Text*>(&row->value); bound && *bound) {
    **bound = Truncated(text, row->capacity);
  }
  SetRowValue(panel, text);
}

void ShowPageAgain(ValuePanel& panel, unsigned pageLabel) {
  auto* list = qobject_cast<PropertyList*>(panel.parentWidget());
  // The row is dropped without committing before being unbound, because binding none would
  // otherwise commit it.
  panel.DropBoundRow();
  panel.BindRow(nullptr);
  if (!list) return;
  const int position = PagePosition(pageLabel, CurrentDevice().screen.platformMajorVersion);
  // A negative position means the page is not found for this label and platform version; the list
  // is then left on its current page.
  if (position >= 0) list->ShowPage(position);
  list->update();
}

}  // namespace zl::ui
