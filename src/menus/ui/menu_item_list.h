// The menu editor's item list: one row per item, one or two columns, rows
// reordered by dragging. A drop does not move rows itself; it reports the
// move, which the editor carries out on its menu like Up and Down.
#pragma once

#include <QTreeWidget>

namespace zl::ui {

class MenuItemList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit MenuItemList(QWidget* parent = nullptr);

  // The row a drop at `pos` (viewport coordinates) moves row `from` to:
  // before the row under the point when it is in that row's upper half,
  // after it otherwise; the last row below every row.
  int DropRow(int from, QPoint pos) const;

 signals:
  void rowDropped(int from, int to);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace zl::ui
