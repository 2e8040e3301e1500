// What the row actions share: where their popups open, the file requests,
// setting a chosen value on the bound row and showing a page again.
#pragma once

#include <QList>
#include <QPoint>
#include <optional>

#include "dialogs/file_request.h"
#include "dialogs/ui/questions.h"
#include "menus/command_tables.h"
#include "platform/text.h"

namespace zl::ui {

class ValuePanel;

// A popup entry with a string-table text, or with a text of its own (not
// translated).
PopupEntry TextEntry(int id, unsigned label);
PopupEntry OwnTextEntry(int id, TextView text);

// The left/bottom corner of the "..." button, in global coordinates: where
// the action's popups open.
QPoint ButtonCorner(const ValuePanel& panel);

// A popup owned by the panel at the button. The chosen entry, 0 when
// dismissed.
int PopupAtButton(ValuePanel& panel, const QList<PopupEntry>& entries);

// The second popup of a command table's entries with their labels, numbered
// from 1 in table order, at the button. The chosen entry, nothing when
// dismissed.
std::optional<CommandEntry> ChooseCommand(ValuePanel& panel, CommandTable table);

// Where a file request starts.
enum class StartIn { kProgramFolder, kFileDialogFolder };
struct FileChoice {
  StartIn start = StartIn::kFileDialogFolder;
  const char16_t* filter = u"*.*";
  bool mustExist = false;
  bool fixedFolder = false;
  bool folderChoice = false;
  bool folderFromRow = false;  // folder choice when the bound row's small value is 1
};

// Runs the file dialog owned by the panel. The chosen path when it ended
// with OK and a path that is not empty; nothing otherwise.
std::optional<Text> ChooseFile(ValuePanel& panel, const FileChoice& choice);

// Sets a value on the bound row: its display, then the text box's text,
// then a commit.
void SetRowValue(ValuePanel& panel, TextView text);
// The same for a value chosen as a file: the bound text takes it first.
void SetFileValue(ValuePanel& panel, TextView text);

// Drops the bound row without commit, binds none and shows the page of that
// label again (its rows read anew), in the panel's property list.
void ShowPageAgain(ValuePanel& panel, unsigned pageLabel);

}  // namespace zl::ui
