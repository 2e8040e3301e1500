// The task lists editor: the entries of "ignoretasks.txt" or
// "notclosetasks.txt", the titles of the windows running now offered for
// adding, and the file written after every Add and Delete. Return in the
// title box adds, the Delete key removes the selected entry, and Tab
// reaches the " + " and " - " commands.
#pragma once

#include <QDialog>
#include <vector>

#include "platform/text.h"

class QComboBox;
class QTreeWidget;

namespace zl::ui {

class LayoutArea;
class TapButton;

class TaskListEditor : public QDialog {
  Q_OBJECT

 public:
  enum Command : unsigned { kOk = 1, kDelete = 20023, kAdd = 20048 };

  // `file` is a device path; `columnTitle` the list's heading.
  TaskListEditor(QWidget* parent, Text file, const QString& columnTitle);

  void RunCommand(unsigned id);
  const std::vector<Text>& Entries() const { return entries_; }
  QComboBox* TitleBox() const { return titles_; }
  QTreeWidget* List() const { return list_; }
  TapButton* AddLabel() const { return add_; }
  TapButton* DeleteLabel() const { return delete_; }

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut(const QRect& area);
  void FillList();
  void Add();
  void Delete();
  // Writes the list; a failed write is reported, the list keeps the entries.
  void Store();
  void Ok();

  Text file_;
  std::vector<Text> entries_;
  LayoutArea* area_ = nullptr;
  QComboBox* titles_ = nullptr;
  QTreeWidget* list_ = nullptr;
  TapButton* add_ = nullptr;
  TapButton* delete_ = nullptr;

  friend struct TaskListEditorCommands;
};

// The main window's commands 20076 ("Ignore tasks" list) and 20075 ("Not
// Close" list).
void OpenTaskList(QWidget* owner, unsigned command);

}  // namespace zl::ui
