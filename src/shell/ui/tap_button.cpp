#include "shell/ui/tap_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace zl::ui {

TapButton::TapButton(const QString& text, const QString& name, QWidget* parent) : QPushButton(text, parent) {
  setAccessibleName(name);
  setFlat(true);
  // Return belongs to the control that has the focus, never to this.
  setAutoDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  QFont labelFont = font();
  labelFont.setPointSize(9);
  labelFont.setBold(true);
  labelFont.setUnderline(true);
  setFont(labelFont);
  QPalette blue = palette();
  blue.setColor(QPalette::ButtonText, QColor(0, 0, 255));
  setPalette(blue);
}

void TapButton::paintEvent(QPaintEvent*) {
  // The text alone, as a label shows it, and the focus frame around it.
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
  if (hasFocus()) {
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }
}

}  // namespace zl::ui
