// The start choice: at start-up, whether the user wants to create or edit a
// menu, change the settings or reset the menu program's favourites list.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace zl::ui {

class LayoutArea;

// Results of the start choice.
enum StartChoiceResult : int {
  kStartCancelled = 0,
  kStartEditMenus = 1,
  kStartSettings = 2,
  kStartResetFavourites = 3,
};

class StartChoice : public QDialog {
  Q_OBJECT

 public:
  enum Command : int { kContinue = 1, kCancel = 2 };

  explicit StartChoice(QWidget* parent = nullptr);

  void RunCommand(int id);
  // 0 to 3; 2 until the dialog closes.
  int Choice() const { return choice_; }
  QRadioButton* Option(int result) const;

 protected:
  void reject() override;

 private:
  void LayOut(const QRect& area);
  void Continue();
  void Cancel();

  int choice_ = kStartSettings;
  LayoutArea* area_ = nullptr;
  QLabel* heading_ = nullptr;
  QRadioButton* menus_ = nullptr;
  QRadioButton* settings_ = nullptr;
  QRadioButton* favourites_ = nullptr;
  QPushButton* continue_ = nullptr;
  QPushButton* cancel_ = nullptr;

  friend struct StartChoiceCommands;
};

// Shows the start choice over `owner` and gives its result.
int RunStartChoice(QWidget* owner);

// What the main window does with the answer (message 1769): true when the
// editor goes on to the settings; otherwise the menu editor has run (help
// topic 73 meanwhile) or the favourites were reset, and the editor ends.
bool ReactToStartChoice(QWidget* owner, int result);

}  // namespace zl::ui
