// The shortcut chooser: every file below the device's Start Menu folder by
// name, so that programs can be picked without walking folders. With several
// allowed the rows have check boxes and OK (also Return) gives every ticked
// row; a double tap gives that one row's file. "Other..." asks for the full file dialog.
#pragma once

#include <QDialog>

#include "dialogs/ui/questions.h"
#include "platform/text.h"

class QListWidget;
class QPushButton;

namespace zl::ui {

class LayoutArea;

ShortcutChoice RunShortcutChooser(QWidget* parent, bool several);

class ShortcutChooser : public QDialog {
  Q_OBJECT

 public:
  enum Command : int { kOk = 1, kCancel = 2, kOther = 1011 };

  ShortcutChooser(QWidget* parent, bool several);

  void RunCommand(int id);
  const ShortcutChoice& Choice() const { return choice_; }
  // Texts of the rows, in list order.
  QStringList RowTexts() const;
  QListWidget* List() const { return list_; }

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut(const QRect& area);
  void Ok();
  void Cancel();
  void Other();
  void RowActivated(int row);
  QString RowPath(int row) const;

  bool several_;
  std::vector<Text> found_;
  ShortcutChoice choice_;
  LayoutArea* area_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* other_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;

  friend struct ShortcutChooserCommands;
};

}  // namespace zl::ui
