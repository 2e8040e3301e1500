// Draws the property list's items: two lines per row (label, then value in
// bold), the selected row on light grey with its label in bold, caption rows
// as their label wrapped over the item; texts too wide are shortened with
// "...".
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QStyledItemDelegate>

#include "settings/ui/screen_scale.h"

namespace zl::ui {

// While `available` is less than the text's width and the text has at least
// 7 units, the text becomes its first length - 5 units followed by "...".
QString ShortenedText(QString text, const QFontMetrics& metrics, int available);

class PropertyListDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  PropertyListDelegate(ScreenScale scale, QObject* parent = nullptr)
      : QStyledItemDelegate(parent), scale_(scale) {}

  void SetFonts(const QFont& bold, const QFont& normal);
  // sy(4) + 2 × the height of "Text" in the bold font.
  int RowHeight() const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // The row's marks (property_list_model.h) at the item's right end.
  void PaintMarks(QPainter* painter, const QRect& item, const QModelIndex& index) const;

  ScreenScale scale_;
  QFont bold_;
  QFont normal_;
};

}  // namespace zl::ui
