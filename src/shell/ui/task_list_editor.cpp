/*
 * Edits one of the two task-list files in a modal dialog. OpenTaskList picks the list by command
 * and runs a TaskListEditor on that file in the program folder. The constructor builds an editable
 * title box, filled once with the texts of the windows open now, the " + " and " - " tap buttons
 * and a one-column list, then reads the file into entries_ and shows it. Every command goes
 * through RunCommand and its table: a button, Return in the title box, the Delete key on the list
 * or closing the dialog. Add and Delete change entries_, rebuild the list and write the file
 * straight away.
 */
#include "shell/ui/task_list_editor.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/file_dialog_list_model.h"
#include "dialogs/ui/layout_area.h"
#include "dialogs/ui/wheel_focus.h"
#include "dialogs/ui/write_failure_box.h"
#include "dialogs/write_failure.h"
#include "locale/text_lookup.h"
#include "menus/handoff.h"
#include "platform/device.h"
#include "platform/text_ops.h"
#include "platform/window_directory.h"
#include "shell/task_list.h"
#include "shell/ui/tap_button.h"

namespace zl::ui {
namespace {

// The two lists: command, menu text, file, column title.
struct TaskListEntry {
  unsigned command;
  const char16_t* file;
  unsigned columnTitle;
};
// OpenTaskList matches a command against this table. The column title id is looked up as text and
// serves as both the list's heading and its accessible name.
constexpr TaskListEntry kTaskLists[] = {
    {20076, handoff::kIgnoreTasksFile, 20506},    // "Do not show me"
    {20075, handoff::kNotCloseTasksFile, 20507},  // "Do not close (minimize) it"
};

using Handler = void (TaskListEditor::*)();

}  // namespace

// A friend of TaskListEditor, so the table can take the addresses of its private handlers.
// RunCommand scans it in order, and an id missing from it does nothing.
struct TaskListEditorCommands {
  struct Entry {
    unsigned id;
    Handler handler;
  };
  static constexpr Entry kTable[] = {
      {TaskListEditor::kOk, &TaskListEditor::Ok},
      {TaskListEditor::kAdd, &TaskListEditor::Add},
      {TaskListEditor::kDelete, &TaskListEditor::Delete},
  };
};

// A command that is not in kTaskLists opens nothing. The editor lives on the stack, so exec()
// blocks until Ok ends it.
void OpenTaskList(QWidget* owner, unsigned command) {
  for (const TaskListEntry& list : kTaskLists) {
    if (list.command != command) continue;
    TaskListEditor editor(owner, JoinDevicePath(ProgramFolder(), list.file),
                          ToQString(LookupText(list.columnTitle)));
    CoverOwner(&editor, owner);
    editor.exec();
    return;
  }
}

TaskListEditor::TaskListEditor(QWidget* parent, Text file, const QString& columnTitle)
    : QDialog(parent), file_(std::move(file)) {
  // The frame's callback runs kOk, the same path that Escape and the close button take through
  // reject.
  QVBoxLayout* layout = FrameDialog(this, QStringLiteral("taskListEditor"), columnTitle, [this] { RunCommand(kOk); });
  // The area hands its rectangle to LayOut, which places every child by hand.
  area_ = AddLayoutArea(layout, [this](const QRect& r) { LayOut(r); });

  titles_ = new QComboBox(area_);
  titles_->setObjectName(QStringLiteral("titleBox"));
  titles_->setAccessibleName(QStringLiteral("Window title"));
  titles_->setEditable(true);
  // NoInsert together with no completer means typing never adds the text to the offered titles or
  // completes it from them. Only Add takes the text.
  titles_->setInsertPolicy(QComboBox::NoInsert);
  titles_->setCompleter(nullptr);
  TakeWheelOnlyWithFocus(titles_);
  titles_->lineEdit()->setAccessibleName(titles_->accessibleName());
  titles_->lineEdit()->setMaxLength(static_cast<int>(kTaskEntryLimit));

  list_ = new QTreeWidget(area_);
  list_->setObjectName(QStringLiteral("entryList"));
  list_->setAccessibleName(columnTitle);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHeaderLabels({columnTitle});
  list_->header()->setStretchLastSection(false);

  // Both tap buttons are made in one loop. Each lambda captures its own command id by value, so a
  // click runs Add or Delete through RunCommand. The new button is stored through the member
  // pointer it was paired with.
  for (auto [button, text, accessible, id] : {std::tuple{&add_, " + ", "Add", unsigned(kAdd)},
                                               std::tuple{&delete_, " - ", "Delete", unsigned(kDelete)}}) {
    auto* tap = new TapButton(QString::fromLatin1(text), QString::fromLatin1(accessible), area_);
    tap->setObjectName(QString::fromLatin1(id == kAdd ? "addLabel" : "deleteLabel"));
    const unsigned command = id;
    connect(tap, &QPushButton::clicked, this, [this, command] { RunCommand(command); });
    *button = tap;
  }
  // Return in the title box adds rather than accepting the dialog. This works because the tap
  // buttons turn autoDefault off.
  connect(titles_->lineEdit(), &QLineEdit::returnPressed, this, [this] { RunCommand(kAdd); });
  // The filter sends the Delete key on the list to kDelete; see eventFilter.
  list_->installEventFilter(this);

  // The titles offered: the windows running now, taken once; sorted, after
  // an empty entry.
  titles_->addItem(QString());
  // Taken once here, so windows opened while the dialog is up are not offered. If the window
  // directory cannot be opened, only the empty entry remains.
  QStringList offered;
  if (auto directory = WindowDirectory::OpenDefault()) {
    for (const Text& text : OfferedWindowTexts(directory->TopLevelWindows())) offered << ToQString(text);
  }
  // The empty entry was added before sorting, so it stays at index 0 above the case-insensitively
  // sorted titles.
  offered.sort(Qt::CaseInsensitive);
  titles_->addItems(offered);
  // The dialog starts on the empty entry, so Return with nothing typed hands an empty text to
  // AddTaskEntry.
  titles_->setCurrentIndex(0);

  // entries_ is the copy the dialog edits. FillList rebuilds the widget from it in order, so a row
  // number in the list is the index of the same entry in entries_.
  entries_ = ReadTaskList(file_);
  FillList();
  // Tab goes from the title box to " + ", then " - ", then the list.
  setTabOrder(titles_, add_);
  setTabOrder(add_, delete_);
  setTabOrder(delete_, list_);
  titles_->setFocus();
}

void TaskListEditor::LayOut(const QRect& r) {
  // R and B are one past the right and bottom edges, since QRect's right() is left + width - 1.
  const int L = r.left(), T0 = r.top(), R = r.right() + 1, B = r.bottom() + 1;
  const int u = ScaledY(16), x2 = ScaledX(2), y2 = ScaledY(2);
  // If ScaledY(16) is 16, the title box is 16*3/2 - 2 = 22 high and starts 2 below the top. The
  // labels start at 16*18/10 = 28 and the list at 42.
  titles_->setGeometry(L + x2, T0 + y2, R - ScaledX(6) - L, u * 3 / 2 - y2);
  const int labelTop = T0 + u * 18 / 10;
  // " + " gets 4 scaled pixels beyond its text advance and " - " only 2. The " - " label starts 26
  // scaled pixels right of the " + " label's right edge.
  const int addWidth = ScaledX(4) + QFontMetrics(add_->font()).horizontalAdvance(add_->text());
  add_->setGeometry(L + x2, labelTop, addWidth, ScaledY(12));
  const int deleteWidth = x2 + QFontMetrics(delete_->font()).horizontalAdvance(delete_->text());
  delete_->setGeometry(add_->geometry().right() + 1 + ScaledX(26), labelTop, deleteWidth, ScaledY(12));
  const int listTop = T0 + ScaledY(42);
  list_->setGeometry(L + x2, listTop, R - ScaledX(6) - L, B - ScaledY(2) - listTop);
}

void TaskListEditor::FillList() {
  // Clearing drops the selection. Scrolling to each new row in turn leaves the last entry visible,
  // and the single column is then sized to its widest entry.
  list_->clear();
  for (const Text& entry : entries_) {
    auto* row = new QTreeWidgetItem(list_, {ToQString(entry)});
    list_->scrollToItem(row);
  }
  list_->resizeColumnToContents(0);
}

// An id found in no table entry is ignored.
void TaskListEditor::RunCommand(unsigned id) {
  for (const auto& entry : TaskListEditorCommands::kTable) {
    if (entry.id == id) {
      (this->*entry.handler)();
      return;
    }
  }
}

// Escape and the close button do not reject. They end the dialog as Accepted through kOk, since
// every change has already been written.
void TaskListEditor::reject() { RunCommand(kOk); }

bool TaskListEditor::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the key, so the list does not handle Delete itself.
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    RunCommand(kDelete);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TaskListEditor::Add() {
  // AddTaskEntry decides whether the text goes in. When it returns false, neither the list nor the
  // file changes.
  if (!AddTaskEntry(entries_, titles_->currentText().toStdU16String())) return;
  FillList();
  Store();
}

void TaskListEditor::Delete() {
  const auto selected = list_->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  // Selection is single, so the first selected row is the only one, and its row number indexes
  // entries_ directly.
  entries_.erase(entries_.begin() + selected.first().row());
  FillList();
  Store();
}

void TaskListEditor::Store() {
  // Each change is written at once, so Ok has nothing left to save.
  const WriteResult result = AttemptWrite([this] { return WriteTaskList(file_, entries_); });
  if (!result.written) ReportWriteFailure(this, file_, result.error);
}

void TaskListEditor::Ok() { done(QDialog::Accepted); }

}  // namespace zl::ui
