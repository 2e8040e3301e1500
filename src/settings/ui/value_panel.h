// The value panel above the property list: edits the bound row's value with
// the editor that fits its kind (text box, number box, drop-down list,
// date-time picker), next to a "..." button for rows with an action, and
// shows the row's description or, with no row bound, the hint text. Every
// change in an editor commits the row at once.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "settings/property_row.h"
#include "settings/ui/screen_scale.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zl::ui {

class ValuePanel;

// Runs the bound row's action with the panel; a result other than 0 asks
// for the panel and the row to be redrawn.
using RowActionHandler = std::function<int(ValuePanel&)>;

class ValuePanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultFontSize = 13;

  // Rectangles of the last layout, in the property list's client
  // coordinates; the editors sit at the same coordinates inside the panel.
  struct Layout {
    QRect panel;
    QRect editorLine;
    QRect dropDown;
    QRect description;
    QRect button;  // empty when the bound row has no action
  };

  ValuePanel(QWidget* propertyList, ScreenScale scale, int fontSize = kDefaultFontSize);
  ~ValuePanel() override;

  // Commits the row bound before from its editor, then binds `row` (none:
  // hides the editors and shows the hint text).
  void BindRow(PropertyRow* row);
  // Forgets the bound row without committing it.
  void DropBoundRow();
  PropertyRow* BoundRow() const { return row_; }
  // Hides the soft input panel and gives the focus to the list.
  void LeaveEditor();
  // Gives the bound row's editor the focus (activation of a list item).
  void FocusEditor();
  // Runs the "..." button's command, as if it had been pressed.
  void PressButton();

  void SetFocusTarget(QWidget* list) { focusTarget_ = list; }
  // Undo and redo keys (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) in the text and number
  // boxes go to the window's commands instead of the box's own undo.
  void LeaveHistoryKeysToWindow(bool on) { historyKeysToWindow_ = on; }
  void SetActionHandler(RowActionHandler handler) { actionHandler_ = std::move(handler); }
  void SetHintText(const QString& text);
  QString HintText() const { return hint_; }

  // Lays the panel out from the property list's client rectangle.
  void LayOut(const QRect& client);
  const Layout& LastLayout() const { return layout_; }

  void SetFontSize(int points) { fontSize_ = points; }
  int FontSize() const { return fontSize_; }
  // Re-creates the bold and normal fonts with the current font size.
  void RefreshFonts();
  const QFont& BoldFont() const { return bold_; }
  const QFont& NormalFont() const { return normal_; }

  // The editors, for row actions and tests. All but the button are made,
  // hidden, when first asked for.
  QLineEdit* TextBox();
  QLineEdit* NumberBox();
  QComboBox* DropDown();
  QDateTimeEdit* Picker();
  QPushButton* Button() const { return button_; }

 signals:
  // The bound row changed through an editor or its action; the list redraws
  // the row of this index.
  void rowEdited(int index);
  // A user action on the bound row has ended: a choice was made, the typing
  // in a box ended (the box lost the focus or Return was pressed), the
  // "..." button's action returned, or the row was committed as another
  // row (or none) was bound.
  void editEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CommitFromEditor();
  void AfterEditorInput();
  void ReadPicker();
  void UpdateButton();
  void ShowOnly(QWidget* editor);
  // The text the panel shows: the bound row's description, else the hint.
  QString ShownText() const;
  void UpdateAccessibleText();
  // A newly made editor: hidden, its keys watched, font and place set.
  void AdoptEditor(QWidget* editor);
  void TakeText(QLineEdit* box);
  // The editors made so far, and their places from the layout.
  std::vector<QWidget*> Editors() const;
  void PlaceEditors();
  static void ShowInputPanel(bool on);

  ScreenScale scale_;
  int fontSize_;
  QFont bold_;
  QFont normal_;
  QString hint_;
  PropertyRow* row_ = nullptr;
  QWidget* focusTarget_ = nullptr;
  RowActionHandler actionHandler_;
  Layout layout_;
  bool filling_ = false;  // the panel itself is putting a value into an editor
  bool historyKeysToWindow_ = false;
  bool edited_ = false;   // the user changed the bound row's value

  QLineEdit* textBox_ = nullptr;
  QLineEdit* numberBox_ = nullptr;
  QComboBox* dropDown_ = nullptr;
  QDateTimeEdit* picker_ = nullptr;
  QPushButton* button_ = nullptr;
  QLabel* editorLabel_ = nullptr;
};

}  // namespace zl::ui
