#include "settings/ui/property_list_model.h"

namespace zl::ui {

int PropertyListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

PropertyRow* PropertyListModel::RowAt(const QModelIndex& index) const {
  if (!index.isValid()) return nullptr;
  return rows_.At(index.row());
}

QVariant PropertyListModel::data(const QModelIndex& index, int role) const {
  const PropertyRow* row = RowAt(index);
  if (!row) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdU16String(row->label);
    case Qt::AccessibleTextRole:
      if (row->kind == RowKind::kCaption) return QString::fromStdU16String(row->label);
      return QString::fromStdU16String(row->label) + QStringLiteral(": ") +
             QString::fromStdU16String(row->display);
    case Qt::AccessibleDescriptionRole:
      return QString::fromStdU16String(row->description);
    case kRowIndexRole:
      return row->index;
    case kValueRole:
      return QString::fromStdU16String(row->display);
    case kCaptionRole:
      return row->kind == RowKind::kCaption;
    default:
      return {};
  }
}

void PropertyListModel::RowChanged(int index) {
  if (index < 0 || index >= rowCount()) return;
  const QModelIndex i = this->index(index);
  emit dataChanged(i, i);
}

}  // namespace zl::ui
