// The item editor: one menu item in a full-screen dialog. In add mode the
// type is picked from the template set first; in edit mode it is fixed and
// only the parameters change. Each parameter is picked by its label; its
// value is typed or chosen with "...", whose chooser follows the parameter's
// kind. Only Save stores the working copy in the caller's item.
#pragma once

#include <QComboBox>
#include <QDialog>

#include "menus/menu_item.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zl::ui {

class LayoutArea;

// A drop-down list that reports when its list opens: a tap on the type
// list counts as touching it even when the same entry is chosen again.
class TouchComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    emit touched();
    QComboBox::showPopup();
  }
 signals:
  void touched();
};

class ItemEditor : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Edit, Add };
  enum Command : int { kTitleOk = 1, kCancel = 2, kChoose = 1004, kSave = 1006 };

  // `target` may be absent: the dialog then closes at once when run.
  ItemEditor(QWidget* parent, Mode mode, MenuItem* target, const TemplateSet& templates);

  void RunCommand(int id);
  bool Saved() const { return saved_; }
  const MenuItem& WorkingCopy() const { return work_; }

 protected:
  void reject() override;
  void changeEvent(QEvent* event) override;

 private:
  void LayOut(const QRect& area);
  void FillParameters();
  void TypeTouched();
  void ParameterChosen();
  void ValueChanged(const QString& text);
  void UpdateChooseButton(int slot);

  // True when the working copy's line fits in a menu line; otherwise says
  // how many characters fit in the value to shorten and shows it.
  bool LineFits();
  void Save();
  void Cancel();
  void Choose();
  void ChooseFile(int slot);
  void ChooseIcon();

  Mode mode_;
  MenuItem* target_;
  const TemplateSet& templates_;
  MenuItem work_;
  bool saved_ = false;
  bool filling_ = false;

  LayoutArea* area_ = nullptr;
  QLabel* typeHeading_ = nullptr;
  TouchComboBox* types_ = nullptr;
  QLabel* parameterHeading_ = nullptr;
  QComboBox* parameters_ = nullptr;
  QLabel* valueHeading_ = nullptr;
  QLineEdit* value_ = nullptr;
  QPushButton* choose_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;

  friend struct ItemEditorCommands;
};

// Runs the editor modally on `target`; true when it was closed with Save.
bool RunItemEditor(QWidget* parent, ItemEditor::Mode mode, MenuItem* target,
                   const TemplateSet& templates);

}  // namespace zl::ui
