// The Save shortcut window: a second property list over the main window,
// with one page of two rows (the Zelmor command and the shortcut's file
// name), a menu bar of Save and Cancel, and the title bar's OK button,
// which saves. While it is open the main property list is hidden.
#pragma once

#include <QDialog>

class QMenuBar;
class QPushButton;

namespace zl::ui {

class PropertyList;

class SaveShortcutWindow : public QDialog {
  Q_OBJECT

 public:
  enum Command : unsigned { kSave = 1, kCancel = 2 };

  // The creation steps: hides the main property list, builds the menu bar
  // (menu resource 128) and the page, and shows the list. The shortcut
  // fields are cleared by whoever opens the window (SaveShortcut).
  explicit SaveShortcutWindow(QWidget* owner = nullptr);
  ~SaveShortcutWindow() override;

  PropertyList* Properties() const { return list_; }
  QMenuBar* Bar() const { return bar_; }
  QPushButton* DoneButton() const { return done_; }

  // Save (1): both fields filled, the file written, the window closed;
  // an empty field is named in a message and the window stays. Cancel (2):
  // the fields cleared and the window closed.
  void RunCommand(unsigned id);

 protected:
  // Escape and the window's close button are Cancel.
  void reject() override;
  // The list follows its host's size.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Save();
  void Cancel();
  // Hides this list, shows the main one again and closes the window.
  void CloseWindow();

  PropertyList* list_ = nullptr;
  QMenuBar* bar_ = nullptr;
  QPushButton* done_ = nullptr;
  bool open_ = false;
};

// Save shortcut (command 20082): clears the shortcut fields and runs the
// window over `owner` until it is saved or cancelled.
void SaveShortcut(QWidget* owner);

}  // namespace zl::ui
