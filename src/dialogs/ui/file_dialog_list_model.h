// The file dialog's file list as a Qt item model: one row per listed item
// of the dialog's working state, columns "Name", "Size" and "Date". It holds
// no copy of the items, so a folder of tens of thousands of entries costs
// only what the views show.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include "dialogs/file_dialog_model.h"

namespace zl::ui {

class FileDialogListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kNameColumn = 0, kSizeColumn = 1, kDateColumn = 2, kColumnCount = 3 };
  // The item's attribute bits.
  static constexpr int kAttributesRole = Qt::UserRole;

  FileDialogListModel(const FileDialogModel& items, QObject* parent = nullptr);

  // Shows the items again after the working state listed the folder anew.
  void Reload();
  // The size of every name cell; the views take it from the first row.
  void SetItemSize(QSize size);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const FileDialogModel& items_;
  QIcon folderIcon_;
  QIcon fileIcon_;
  QIcon storageCardIcon_;
  QSize itemSize_;
};

QString ToQString(const Text& text);
Text FromQString(const QString& text);

}  // namespace zl::ui
