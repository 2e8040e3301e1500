// The editor's own file dialog: one device folder at a time, filtered by
// wildcard patterns, with the folders above it in a drop-down list, a name
// list or a detailed list, renaming, new folders and deleting. It covers its
// owner's window; the OK button at the top right and "OK" in the menu accept,
// Escape and closing the window cancel.
#pragma once

#include <QDialog>
#include <memory>

#include "dialogs/file_dialog_model.h"
#include "dialogs/file_request.h"

class QComboBox;
class QLineEdit;
class QListView;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QAbstractItemView;
class QModelIndex;

namespace zl::ui {

class FileDialogListModel;

// Shows the dialog for the request. True when the user confirmed: the chosen
// path is in request.result and the editor-wide file-dialog folder is the
// folder OK was given in. Otherwise nothing changes.
bool RunFileDialog(QWidget* parent, FileRequest& request);

class FileDialog : public QDialog {
  Q_OBJECT

 public:
  // Dialog results and command ids.
  enum Command : int {
    kOk = 1,
    kCancel = 2,
    kSwitchWindow1 = 700,
    kSwitchWindow2 = 701,
    kSwitchWindow = 702,
    kReportView = 904,
    kFolderUp = 905,
    kListView = 906,
    kNewFolder = 907,
  };

  FileDialog(FileRequest request, QWidget* parent = nullptr);
  ~FileDialog() override;

  // Runs a command as the menu, the OK button or a key would; ignored while
  // an item's label is being edited.
  void RunCommand(int id);

  const FileDialogModel& Model() const { return model_; }
  bool InReportView() const;
  QAbstractItemView* FileList() const;

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenuBar();
  void Refill();
  void ShowItems();
  void FitListColumns();
  void FillFolderList();
  void ItemTapped(const QModelIndex& index);
  void ItemActivated(const QModelIndex& index);
  void FolderListChosen(int entry);
  void DeleteFocusedItem();
  void LabelEditBegan(const QModelIndex& index);
  void LabelEditEnded(const std::optional<QString>& text);

  void Accept();
  void Cancel();
  void SwitchWindow();
  void ShowReportView();
  void ShowListView();
  void FolderUp();
  void NewFolder();

  FileDialogModel model_;
  FileDialogListModel* listModel_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QPushButton* doneButton_ = nullptr;
  QLineEdit* nameBox_ = nullptr;
  QComboBox* folderList_ = nullptr;
  QStackedWidget* views_ = nullptr;
  QListView* listView_ = nullptr;
  QTreeView* reportView_ = nullptr;

  friend struct FileDialogCommands;
};

}  // namespace zl::ui
