// A command shown as a tappable label (blue, bold, underlined text on no
// background) that the keyboard reaches too: a flat push button, so Tab
// stops at it, Space presses it, it shows when it has the focus, and a
// screen reader finds a button named for its command.
#pragma once

#include <QPushButton>

namespace zl::ui {

class TapButton : public QPushButton {
  Q_OBJECT

 public:
  // `text` is shown; `name` is what a screen reader says.
  TapButton(const QString& text, const QString& name, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zl::ui
