/*
 * Paints each property list item from the model's roles. Every item gets a grid line along its
 * bottom edge, and the selected item also gets a grey fill. A caption item shows only its wrapped
 * label. Any other item shows a shortened label line, then its bold value below it indented
 * further, then its marks at the right end. All sizes go through the screen scale, and the item
 * height comes from the bold font, so both lines fit whether or not the item is selected.
 */
#include "settings/ui/property_list_delegate.h"

#include <QPainter>

#include "settings/ui/property_list_model.h"

namespace zl::ui {
namespace {

// The platform's light-grey brush behind the selected row.
const QColor kSelectedBackground(192, 192, 192);
const QColor kGridLine(192, 192, 192);
// The marks at a row's right end: a dot for a value that is not the
// default, a bar for a value changed since the file was opened or saved.
const QColor kNotDefaultMark(10, 0, 210);
const QColor kChangedMark(224, 112, 0);

}  // namespace

QString ShortenedText(QString text, const QFontMetrics& metrics, int available) {
  // Each pass cuts 5 units and adds 3, so the text shrinks by 2. For example, a 10-unit text
  // becomes its first 5 units plus "..." (8 units), then its first 3 units plus "..." (6 units).
  // The loop then stops even if the text is still too wide.
  while (available < metrics.horizontalAdvance(text) && text.size() >= 7)
    text = text.left(text.size() - 5) + QStringLiteral("...");
  return text;
}

void PropertyListDelegate::SetFonts(const QFont& bold, const QFont& normal) {
  bold_ = bold;
  normal_ = normal;
}

int PropertyListDelegate::RowHeight() const {
  // This uses the bold font's height for both lines, since the value line is always bold and so is
  // a selected label.
  return scale_.sy(4) + 2 * QFontMetrics(bold_).height();
}

QSize PropertyListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex&) const {
  return QSize(option.rect.width(), RowHeight());
}

void PropertyListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // The save and restore keep the font, pen, brush and antialiasing set here, including those set
  // in PaintMarks, from reaching the next item.
  painter->save();
  QRect r = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const int width = r.width();
  const QFont& font = selected ? bold_ : normal_;
  const QFontMetrics metrics(font);
  const int space = metrics.horizontalAdvance(QLatin1Char(' '));
  if (selected) painter->fillRect(r, kSelectedBackground);
  painter->setPen(kGridLine);
  painter->drawLine(r.bottomLeft(), r.bottomRight());
  painter->setPen(option.palette.color(QPalette::Active, QPalette::Text));

  const QString label = index.data(Qt::DisplayRole).toString();
  painter->setFont(font);
  // Caption rows have no value line and no marks, so the label may wrap over the whole item
  // height.
  if (index.data(PropertyListModel::kCaptionRole).toBool()) {
    r.setLeft(r.left() + scale_.sx(1));
    painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label);
  } else {
    r.setLeft(r.left() + scale_.sx(1));
    painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      ShortenedText(label, metrics, width - space));
    // The value line starts one label-line height plus sy(2) below the item's top.
    r.setTop(r.top() + metrics.height() + scale_.sy(2));
    const QFontMetrics boldMetrics(bold_);
    const QString value = ShortenedText(index.data(PropertyListModel::kValueRole).toString(),
                                        boldMetrics,
                                        width - boldMetrics.horizontalAdvance(QLatin1Char(' ')));
    r.setLeft(r.left() + scale_.sx(3));
    painter->setFont(bold_);
    painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, value);
    // The full item rectangle is passed so the marks sit at the item's right edge, not at the
    // indented text rectangle.
    PaintMarks(painter, option.rect, index);
  }
  painter->restore();
}

void PropertyListDelegate::PaintMarks(QPainter* painter, const QRect& item,
                                      const QModelIndex& index) const {
  const bool notDefault = index.data(PropertyListModel::kDiffersFromDefaultRole).toBool();
  const bool changed = index.data(PropertyListModel::kChangedSinceSaveRole).toBool();
  // An item with neither mark is left untouched, so antialiasing is only switched on when
  // something is drawn.
  if (!notDefault && !changed) return;
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(Qt::NoPen);
  const int bar = scale_.sx(3);
  if (changed) {
    painter->setBrush(kChangedMark);
    // QRect::right() is left + width - 1, so right() + 1 - bar makes the bar end exactly at the
    // item's edge. The bar is inset sy(2) at the top and bottom.
    painter->drawRect(QRect(item.right() + 1 - bar, item.top() + scale_.sy(2), bar,
                            item.height() - 2 * scale_.sy(2)));
  }
  if (notDefault) {
    const int dot = scale_.sy(7);
    // The dot's place leaves room for a bar plus a gap of one bar width even when no bar is drawn.
    // This keeps the dot in the same column on every item, centred vertically.
    const QRect circle(item.right() + 1 - 2 * bar - dot, item.top() + (item.height() - dot) / 2, dot, dot);
    painter->setBrush(kNotDefaultMark);
    painter->drawEllipse(circle);
  }
}

}  // namespace zl::ui
