/*
 * Builds the frame shared by the dialogs: a bold title strip with an OK button at its right, or a
 * menu bar strip that holds that button, plus a stretching layout area. Sizes are scaled from 96
 * dpi using the editor's dpi. FrameDialog sets up the dialog and its title strip, then returns the
 * vertical layout into which callers add their body.
 */
#include "dialogs/ui/dialog_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/editor_state.h"
#include "dialogs/ui/layout_area.h"

namespace zl::ui {

// Rounds to the nearest value: 3 units at 120 dpi is 3.75, and (360 + 48) / 96 gives 4.
int ScaledX(int v) { return (v * Editor().dpiX + 48) / 96; }
int ScaledY(int v) { return (v * Editor().dpiY + 48) / 96; }

namespace {

// Escape on the OK button cancels its dialog: the menu bar that holds the
// button would otherwise take the key for its own keyboard mode.
class EscapeCancels : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      // Only takes the key when the watched widget sits in a QDialog; otherwise the event goes on
      // as usual.
      if (auto* dialog = qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window())) {
        dialog->reject();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QPushButton* MakeDoneButton(QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("OK"), parent);
  // The filter is parented to the button, so it is deleted together with it.
  button->installEventFilter(new EscapeCancels(button));
  button->setObjectName(QStringLiteral("doneButton"));
  button->setAccessibleName(QStringLiteral("OK"));
  // Neither auto-default nor default, so Enter in the dialog's fields does not press OK.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QWidget* MakeTitleStrip(QWidget* parent, const QString& title, QPushButton* doneButton) {
  auto* strip = new QWidget(parent);
  strip->setObjectName(QStringLiteral("titleStrip"));
  strip->setAccessibleName(title);
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(ScaledX(4), ScaledY(2), ScaledX(4), ScaledY(2));
  auto* label = new QLabel(title, strip);
  label->setObjectName(QStringLiteral("titleLabel"));
  label->setAccessibleName(title);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  layout->addWidget(label, 1);
  // Moves the button into the strip, after the bold title, which takes the spare width.
  doneButton->setParent(strip);
  layout->addWidget(doneButton);
  return strip;
}

QWidget* MakeMenuBarStrip(QWidget* parent, QMenuBar* bar, QPushButton* doneButton) {
  auto* strip = new QWidget(parent);
  strip->setObjectName(QStringLiteral("menuBarStrip"));
  strip->setAccessibleName(QStringLiteral("Commands"));
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar->setParent(strip);
  doneButton->setParent(strip);
  // The bar takes the spare width, and the button sits at the right end.
  layout->addWidget(bar, 1);
  layout->addWidget(doneButton);
  return strip;
}

QVBoxLayout* FrameDialog(QDialog* dialog, const QString& objectName, const QString& title,
                         std::function<void()> onDone) {
  dialog->setObjectName(objectName);
  dialog->setWindowTitle(title);
  dialog->setAccessibleName(title);
  dialog->setModal(true);
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* done = MakeDoneButton(dialog);
  // OK runs the caller's onDone rather than accept(), so each dialog decides how it closes.
  QObject::connect(done, &QPushButton::clicked, dialog, std::move(onDone));
  layout->addWidget(MakeTitleStrip(dialog, title, done));
  return layout;
}

LayoutArea* AddLayoutArea(QVBoxLayout* layout, std::function<void(const QRect&)> layOut) {
  auto* area = new LayoutArea(layout->parentWidget());
  area->layOut = std::move(layOut);
  // A stretch of 1 gives the area the height left below the title strip.
  layout->addWidget(area, 1);
  return area;
}

void CoverOwner(QDialog* dialog, QWidget* owner) {
  QWidget* window = owner ? owner->window() : nullptr;
  if (window && window->isVisible()) {
    // Takes the owner window's exact geometry; without a visible owner the dialog gets 320 × 420
    // units, scaled.
    dialog->setGeometry(window->geometry());
  } else {
    dialog->resize(ScaledX(320), ScaledY(420));
  }
}

}  // namespace zl::ui
