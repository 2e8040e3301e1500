// The menu editor's item list: one row per item, one or two columns, rows
// reordered by dragging. It shows a MenuItemModel, so a change repaints the
// rows it touched and nothing else. A drop does not move rows itself; it
// reports the move, which the editor carries out on its menu like Up and
// Down.
#pragma once

#include <QTreeView>

namespace zl::ui {

class MenuItemList : public QTreeView {
  Q_OBJECT

 public:
  explicit MenuItemList(QWidget* parent = nullptr);

  // The row a drop at `pos` (viewport coordinates) moves row `from` to:
  // before the row under the point when it is in that row's upper half,
  // after it otherwise; the last row below every row.
  int DropRow(int from, QPoint pos) const;

  // Rows addressed by number, each with its texts and its rectangle.
  struct Row {
    const MenuItemList* list;
    int row;
    QString text(int column) const;
    const Row* operator->() const { return this; }
  };
  int topLevelItemCount() const;
  Row topLevelItem(int row) const { return {this, row}; }
  // The rectangle of a whole row in the viewport.
  QRect visualItemRect(const Row& row) const;
  int columnCount() const;

 signals:
  void rowDropped(int from, int to);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace zl::ui
