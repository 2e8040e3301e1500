/*
 * Serves the file dialog's items to Qt views as a three-column table that is read live from the
 * dialog's working state. Icons come from a compiled-in resource, and name cells share one size.
 * Text and QString are converted by reinterpreting the same 16-bit code units. Reload must follow
 * each new listing, because the row count is read directly from the working state.
 */
#include "dialogs/ui/file_dialog_list_model.h"

// The list icons live in the static ui library: register them once.
static void RegisterFileDialogIcons() { Q_INIT_RESOURCE(file_dialog_icons); }

namespace zl::ui {

namespace {

QIcon ListIcon(const char* name) {
  // The static's initialiser calls RegisterFileDialogIcons once, on the first icon built, before
  // any resource path is read.
  static const bool registered = (RegisterFileDialogIcons(), true);
  Q_UNUSED(registered);
  QIcon icon;
  // Adds a 16-pixel and a 32-pixel image; for example, list_folder gives
  // :/filedialog/icons/list_folder_16.png and list_folder_32.png.
  for (int size : {16, 32}) {
    icon.addFile(QStringLiteral(":/filedialog/icons/%1_%2.png").arg(QLatin1String(name)).arg(size),
                 QSize(size, size));
  }
  return icon;
}

struct ColumnHeading {
  const char* text;
  Qt::Alignment alignment;
};

constexpr ColumnHeading kColumns[] = {
    {"Name", Qt::AlignLeft | Qt::AlignVCenter},
    {"Size", Qt::AlignRight | Qt::AlignVCenter},
    {"Date", Qt::AlignLeft | Qt::AlignVCenter},
};

}  // namespace

QString ToQString(const Text& text) {
  // QChar and char16_t are both 16-bit code units, so the text is copied unit for unit with no
  // conversion.
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

Text FromQString(const QString& text) {
  return Text(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

FileDialogListModel::FileDialogListModel(const FileDialogModel& items, QObject* parent)
    : QAbstractTableModel(parent),
      items_(items),
      folderIcon_(ListIcon("list_folder")),
      fileIcon_(ListIcon("list_file")),
      storageCardIcon_(ListIcon("list_storagecard")) {}

void FileDialogListModel::Reload() {
  // Nothing happens between begin and end, because the items have already changed in the working
  // state; the views then ask rowCount and data again.
  beginResetModel();
  endResetModel();
}

void FileDialogListModel::SetItemSize(QSize size) {
  // Equal sizes are skipped, so the views do not relayout when the width is unchanged.
  if (size == itemSize_) return;
  itemSize_ = size;
  // Only the name column changes. An empty list emits nothing, because index(-1, 0) would be
  // invalid.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::SizeHintRole});
}

int FileDialogListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items_.Items().size());
}

int FileDialogListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant FileDialogListModel::data(const QModelIndex& index, int role) const {
  // Rows past the current count get nothing, for views that ask before Reload.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const FileItem& item = items_.Items()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
      switch (index.column()) {
        case kNameColumn: return ToQString(item.name);
        case kSizeColumn: return ToQString(item.SizeText());
        case kDateColumn: return ToQString(item.DateText());
      }
      return {};
    case Qt::DecorationRole:
      if (index.column() != kNameColumn) return {};
      if (item.IsStorageCard()) return storageCardIcon_;
      return item.IsFolder() ? folderIcon_ : fileIcon_;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(kColumns[index.column()].alignment);
    case kAttributesRole:
      return item.attributes;
    case Qt::SizeHintRole:
      // Only after SetItemSize has given a valid size; until then the views compute their own
      // sizes.
      if (index.column() == kNameColumn && itemSize_.isValid()) return itemSize_;
      return {};
  }
  return {};
}

QVariant FileDialogListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(kColumns[section].text);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(kColumns[section].alignment);
  return {};
}

Qt::ItemFlags FileDialogListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Only names are editable; the dialog's delegate carries out the rename.
  if (index.isValid() && index.column() == kNameColumn) f |= Qt::ItemIsEditable;
  return f;
}

}  // namespace zl::ui
