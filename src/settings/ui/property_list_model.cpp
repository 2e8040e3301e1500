/*
 * Exposes the rows of the page shown as a flat list model. It reads the row collection it was
 * given by reference, so its owner must bracket any replacement of the rows with BeginReset and
 * EndReset. Each item's data is derived on demand from its row: the label, the display text,
 * whether it is a caption, and the marks. The marks come from an optional source function and are
 * turned into tooltip and accessible-description text.
 */
#include "settings/ui/property_list_model.h"

#include "locale/text_lookup.h"

namespace zl::ui {
namespace {

constexpr unsigned kDefaultIsText = 20705;      // "Default: %s"
constexpr unsigned kChangedSinceText = 20706;   // "Changed since the file was opened or saved"
constexpr unsigned kEmptyValueText = 20711;     // "(empty)"

QString Lookup(unsigned id) { return QString::fromStdU16String(LookupText(id)); }

// The tooltip of a marked row: its default, and whether it changed since
// the file was opened or saved.
QString MarksText(const RowMarks& marks) {
  QStringList lines;
  if (marks.differsFromDefault) {
    // An empty default would otherwise read as "Default: " followed by nothing, so the looked-up
    // empty-value text stands in for it.
    const QString shown = marks.defaultText.isEmpty() ? Lookup(kEmptyValueText) : marks.defaultText;
    lines << Lookup(kDefaultIsText).replace(QStringLiteral("%s"), shown);
  }
  if (marks.changedSinceSave) lines << Lookup(kChangedSinceText);
  // With no marks this gives an empty string, which the callers use to mean "no marks text".
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

RowMarks PropertyListModel::MarksOf(const PropertyRow& row) const {
  // Caption rows and a model with no source always report no marks, so neither a dot nor a bar is
  // ever drawn for them.
  if (!marks_ || row.kind == RowKind::kCaption) return {};
  return marks_(row.index);
}

void PropertyListModel::MarksChanged() {
  // On an empty page there is no valid first or last index, so no signal is sent.
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

int PropertyListModel::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has children, which keeps the model a flat list.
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
    case Qt::AccessibleDescriptionRole: {
      const QString marks = MarksText(MarksOf(*row));
      const QString description = QString::fromStdU16String(row->description);
      return marks.isEmpty() ? description : description + QStringLiteral(". ") + marks;
    }
    case Qt::ToolTipRole: {
      const QString marks = MarksText(MarksOf(*row));
      // An invalid QVariant rather than an empty string means the view shows no tooltip at all for
      // unmarked rows.
      return marks.isEmpty() ? QVariant() : QVariant(marks);
    }
    case kDiffersFromDefaultRole:
      return MarksOf(*row).differsFromDefault;
    case kChangedSinceSaveRole:
      return MarksOf(*row).changedSinceSave;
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
  // Indexes outside the page shown are ignored, so a stale index from an earlier page emits
  // nothing.
  if (index < 0 || index >= rowCount()) return;
  const QModelIndex i = this->index(index);
  emit dataChanged(i, i);
}

}  // namespace zl::ui
