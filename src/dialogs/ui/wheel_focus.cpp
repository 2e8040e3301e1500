#include "dialogs/ui/wheel_focus.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

namespace zl::ui {
namespace {

class WheelOnlyWithFocus final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    auto* editor = qobject_cast<QWidget*>(watched);
    if (!editor || editor->hasFocus()) return false;
    // Handed up the parents, as the window system's wheel events are, until
    // one takes it (a scroll area) or the window is reached.
    const auto* wheel = static_cast<QWheelEvent*>(event);
    for (QWidget* w = editor->parentWidget(); w; w = w->parentWidget()) {
      QWheelEvent passed(w->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                         wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                         wheel->inverted(), wheel->source());
      QCoreApplication::sendEvent(w, &passed);
      if (passed.isAccepted() || w->isWindow()) break;
    }
    return true;
  }
};

}  // namespace

void TakeWheelOnlyWithFocus(QWidget* editor) {
  if (editor->focusPolicy() == Qt::WheelFocus) editor->setFocusPolicy(Qt::StrongFocus);
  editor->installEventFilter(new WheelOnlyWithFocus(editor));
}

}  // namespace zl::ui
