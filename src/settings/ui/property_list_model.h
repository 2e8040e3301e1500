// The items of the property list: one per row of the page shown, carrying
// the row's index. The list draws them itself (property_list_delegate.h);
// the texts here serve accessibility tools.
#pragma once

#include <QAbstractListModel>

#include "settings/property_page.h"

namespace zl::ui {

class PropertyListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role {
    kRowIndexRole = Qt::UserRole + 1,  // the row's index
    kValueRole,                        // the row's display text
    kCaptionRole,                      // true for caption rows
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

 private:
  const PageRows& rows_;
};

}  // namespace zl::ui
