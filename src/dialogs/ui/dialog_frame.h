// What the editor's full-screen dialogs share: pixel sizes given at 96 dots
// per inch scaled to the screen, the title bar's OK button (a visible button
// at the top right that sends command 1) and covering the owner's window.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QMenuBar;
class QPushButton;
class QRect;
class QVBoxLayout;
class QWidget;

namespace zl::ui {

// (v × dpi + 48) / 96 with the resolution read at start-up.
int ScaledX(int v);
int ScaledY(int v);

// The title bar's OK button: "OK", with its accessible name.
QPushButton* MakeDoneButton(QWidget* parent);

// A strip with the dialog's title on the left and the OK button on the
// right, for dialogs without a menu bar.
QWidget* MakeTitleStrip(QWidget* parent, const QString& title, QPushButton* doneButton);

// The menu bar and the OK button to its right, in a strip of their own: a
// menu bar shows accessibility tools its menus only, so the button is not
// put into its corner.
QWidget* MakeMenuBarStrip(QWidget* parent, QMenuBar* bar, QPushButton* doneButton);

// Names the dialog (object name, title and accessible name), makes it
// modal and gives it a vertical layout whose first row is the title strip;
// the OK button runs `onDone`. The caller adds the dialog's body to the
// layout returned.
QVBoxLayout* FrameDialog(QDialog* dialog, const QString& objectName, const QString& title,
                         std::function<void()> onDone);

class LayoutArea;
// The body of a dialog whose controls stand at computed rectangles: an area
// filling the rest of the layout, laid out by `layOut`.
LayoutArea* AddLayoutArea(QVBoxLayout* layout, std::function<void(const QRect&)> layOut);

// Places the dialog over the owner's window, or gives it a handheld-like
// size when there is no owner.
void CoverOwner(QDialog* dialog, QWidget* owner);

}  // namespace zl::ui
