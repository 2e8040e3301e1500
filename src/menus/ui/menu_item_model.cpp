/*
 * Keeps a Qt table model in step with MenuEdits by registering as its observer, reading rows from
 * MenuEdits on demand so that the model holds no copy of the items. Changing opens the signals for
 * a change and Changed closes them, so the pairing relies on Changing coming before the change and
 * Changed after it, for the same MenuChange. A splice that removes as many items as it inserts
 * becomes a data change. One that only removes or only inserts becomes a row removal or insertion,
 * and any other splice becomes a reset.
 */
#include "menus/ui/menu_item_model.h"

#include <algorithm>

#include "config/configuration.h"
#include "dialogs/ui/file_dialog_list_model.h"

namespace zl::ui {

namespace {

// A splice that keeps the row count, such as one item replaced by one, needs no row signals, only
// a data change.
bool SameCount(const MenuChange& change) { return change.removed == change.inserted; }

}  // namespace

MenuItemModel::MenuItemModel(MenuEdits& edits, int columns, QObject* parent)
    : QAbstractTableModel(parent), edits_(edits), columns_(columns) {
  // Cleared again in the destructor, so MenuEdits is not left pointing at a destroyed model.
  edits_.SetObserver(this);
}

MenuItemModel::~MenuItemModel() { edits_.SetObserver(nullptr); }

int MenuItemModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(edits_.Size());
}

int MenuItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant MenuItemModel::data(const QModelIndex& index, int role) const {
  // A row at or past the item count gives an empty variant, so a stale index from a view reads
  // nothing.
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= edits_.Size()) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  const MenuItem& item = edits_.Items()[static_cast<std::size_t>(index.row())];
  // Column 1 is the item's raw line; any other column shows the list text, with file types hidden
  // when the configuration asks for it.
  if (index.column() == 1) return ToQString(item.line);
  return ToQString(ItemListText(item, Config().hideFileTypes != 0));
}

Qt::ItemFlags MenuItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void MenuItemModel::Changing(const MenuChange& change) {
  switch (change.kind) {
    case MenuChange::Kind::kReset:
      beginResetModel();
      return;
    case MenuChange::Kind::kMoved:
      // A move keeps the row count, so it needs no begin call; its data change is sent in Changed.
      return;
    case MenuChange::Kind::kSpliced:
      if (SameCount(change)) return;
      if (change.inserted == 0) {
        // Rows at through at+removed-1: at=3, removed=2 removes rows 3 and 4; Changed ends it with
        // endRemoveRows.
        beginRemoveRows({}, static_cast<int>(change.at), static_cast<int>(change.at + change.removed - 1));
      } else if (change.removed == 0) {
        beginInsertRows({}, static_cast<int>(change.at), static_cast<int>(change.at + change.inserted - 1));
      } else {
        // Different nonzero counts fit no single insert or remove, so the whole model is reset.
        beginResetModel();
      }
      return;
  }
}

void MenuItemModel::Changed(const MenuChange& change) {
  switch (change.kind) {
    case MenuChange::Kind::kReset:
      endResetModel();
      return;
    case MenuChange::Kind::kMoved: {
      // The rows from the one taken to where it went now show other items.
      const auto [first, last] = std::minmax(change.at, change.to);
      // Every row between the two ends changed: at=5, to=2 repaints rows 2 to 5 in all columns.
      emit dataChanged(index(static_cast<int>(first), 0), index(static_cast<int>(last), columns_ - 1));
      return;
    }
    case MenuChange::Kind::kSpliced:
      if (SameCount(change)) {
        // Nothing removed and nothing inserted changes no row.
        if (change.inserted == 0) return;
        emit dataChanged(index(static_cast<int>(change.at), 0),
                         index(static_cast<int>(change.at + change.inserted - 1), columns_ - 1));
      } else if (change.inserted == 0) {
        endRemoveRows();
      } else if (change.removed == 0) {
        endInsertRows();
      } else {
        endResetModel();
      }
      return;
  }
}

}  // namespace zl::ui
