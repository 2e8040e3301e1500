#include "menus/ui/menu_item_list.h"

#include <QDropEvent>
#include <QHeaderView>

namespace zl::ui {

MenuItemList::MenuItemList(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->hide();
  header()->setStretchLastSection(false);
  // Columns are fitted to the rows shown and those around them, up to 50
  // rows (twice a screenful): measuring a row's text costs as much as
  // reading a few hundred menu lines.
  header()->setResizeContentsPrecision(50);
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
}

QString MenuItemList::Row::text(int column) const {
  const QAbstractItemModel* m = list->model();
  return m ? m->index(row, column).data().toString() : QString();
}

int MenuItemList::topLevelItemCount() const { return model() ? model()->rowCount() : 0; }

int MenuItemList::columnCount() const { return model() ? model()->columnCount() : 0; }

QRect MenuItemList::visualItemRect(const Row& row) const {
  if (!model()) return {};
  const QRect first = visualRect(model()->index(row.row, 0));
  return first.united(visualRect(model()->index(row.row, model()->columnCount() - 1)));
}

int MenuItemList::DropRow(int from, QPoint pos) const {
  const QModelIndex index = indexAt(pos);
  int insert = topLevelItemCount();
  if (index.isValid()) {
    const QRect rect = visualRect(index);
    insert = pos.y() < rect.center().y() ? index.row() : index.row() + 1;
  }
  return insert > from ? insert - 1 : insert;
}

void MenuItemList::dragEnterEvent(QDragEnterEvent* event) {
  if (event->source() == this) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MenuItemList::dragMoveEvent(QDragMoveEvent* event) {
  if (event->source() != this) {
    event->ignore();
    return;
  }
  QTreeView::dragMoveEvent(event);
  // Between rows and onto rows alike: every drop is a move within the list.
  event->accept();
}

void MenuItemList::dropEvent(QDropEvent* event) {
  const int from = currentIndex().row();
  if (event->source() != this || from < 0) {
    event->ignore();
    return;
  }
  const int to = DropRow(from, event->position().toPoint());
  // Reported as a copy, so that the view removes no row itself; the move
  // runs once the drag has ended.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  setState(QAbstractItemView::NoState);
  viewport()->update();
  if (to != from) {
    QMetaObject::invokeMethod(this, [this, from, to] { emit rowDropped(from, to); }, Qt::QueuedConnection);
  }
}

}  // namespace zl::ui
