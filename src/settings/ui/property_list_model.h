// The items of the property list: one per row of the page shown, carrying
// the row's index. The list draws them itself (property_list_delegate.h);
// the texts here serve accessibility tools.
#pragma once

#include <QAbstractListModel>
#include <functional>

#include "settings/property_page.h"

namespace zl::ui {

// What the list marks on a row: its value differs from the default, and it
// changed since the file was opened or last saved.
struct RowMarks {
  bool differsFromDefault = false;
  bool changedSinceSave = false;
  QString defaultText;  // the default as the row would show it
};
// The marks of the row of an index on the page shown; none when unset.
using RowMarksSource = std::function<RowMarks(int index)>;

class PropertyListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role {
    kRowIndexRole = Qt::UserRole + 1,  // the row's index
    kValueRole,                        // the row's display text
    kCaptionRole,                      // true for caption rows
    kDiffersFromDefaultRole,           // true when the value is not the default
    kChangedSinceSaveRole,             // true when changed since opened or saved
  };

  explicit PropertyListModel(const PageRows& rows, QObject* parent = nullptr)
      : QAbstractListModel(parent), rows_(rows) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The page's rows are about to be replaced, and have been.
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  // The row of `index` changed its texts.
  void RowChanged(int index);
  // The row an item shows; nothing for an invalid item.
  PropertyRow* RowAt(const QModelIndex& index) const;
  // Where the marks come from; the tooltips and accessible texts say them.
  void SetMarks(RowMarksSource marks) { marks_ = std::move(marks); }
  // Every item's marks may have changed.
  void MarksChanged();

 private:
  RowMarks MarksOf(const PropertyRow& row) const;

  const PageRows& rows_;
  RowMarksSource marks_;
};

}  // namespace zl::ui
