// The menu editor's items as a table model: one row per item, the list text
// in the first column and, with two columns, the item's line in the second.
// It reads the items from MenuEdits as a view asks for them and follows
// each change there with the signals of just that change: a move changes
// the data of the rows it moved, an append inserts rows, a removal removes
// one, an edit changes one; only a load resets the model.
#pragma once

#include <QAbstractTableModel>

#include "menus/menu_edits.h"

namespace zl::ui {

class MenuItemModel : public QAbstractTableModel, public MenuEditsObserver {
  Q_OBJECT

 public:
  // Observes `edits`, which outlives the model.
  MenuItemModel(MenuEdits& edits, int columns, QObject* parent = nullptr);
  ~MenuItemModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction | Qt::CopyAction; }
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }

  void Changing(const MenuChange& change) override;
  void Changed(const MenuChange& change) override;

 private:
  MenuEdits& edits_;
  int columns_;
};

}  // namespace zl::ui
