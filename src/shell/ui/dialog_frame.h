// What the editor's full-screen dialogs share: pixel sizes given at 96 dots
// per inch scaled to the screen, the title bar's OK button (a visible button
// at the top right that sends command 1) and covering the owner's window.
#pragma once

#include <QString>

class QDialog;
class QPushButton;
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

// Places the dialog over the owner's window, or gives it a handheld-like
// size when there is no owner.
void CoverOwner(QDialog* dialog, QWidget* owner);

}  // namespace zl::ui
