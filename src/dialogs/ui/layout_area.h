// A plain area whose children are placed by hand: the dialogs whose
// controls stand at computed rectangles lay them out in `layOut`, which runs
// with the area's rectangle on every resize and whenever asked.
#pragma once

#include <QWidget>
#include <functional>

namespace zl::ui {

class LayoutArea : public QWidget {
 public:
  explicit LayoutArea(QWidget* parent = nullptr) : QWidget(parent) {}

  std::function<void(const QRect&)> layOut;
  void LayOut() {
    if (layOut) layOut(rect());
  }

 protected:
  void resizeEvent(QResizeEvent*) override { LayOut(); }
};

}  // namespace zl::ui
