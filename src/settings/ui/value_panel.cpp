#include "settings/ui/value_panel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QKeySequence>

#include "config/colour.h"
#include "dialogs/ui/wheel_focus.h"

namespace zl::ui {
namespace {

const QColor kPanelBackground(234, 234, 234);
const QColor kPanelText(10, 0, 210);
// The text and number boxes read at most this many units.
constexpr int kEditorTextLimit = 1023;

QRect FromEdges(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

RowTime TimeOf(const QDateTime& value) {
  const QDate d = value.date();
  const QTime t = value.time();
  RowTime r;
  r.year = static_cast<std::uint16_t>(d.year());
  r.month = static_cast<std::uint16_t>(d.month());
  r.dayOfWeek = static_cast<std::uint16_t>(d.dayOfWeek() % 7);  // Sunday 0
  r.day = static_cast<std::uint16_t>(d.day());
  r.hour = static_cast<std::uint16_t>(t.hour());
  r.minute = static_cast<std::uint16_t>(t.minute());
  r.second = static_cast<std::uint16_t>(t.second());
  r.milliseconds = static_cast<std::uint16_t>(t.msec());
  return r;
}

QDateTime DateTimeOf(const RowTime& r) {
  return QDateTime(QDate(r.year, r.month, r.day), QTime(r.hour, r.minute, r.second, r.milliseconds));
}

// The number box takes digits only from the keyboard, as the platform's
// number edit does; text put in by the panel or a paste is left alone.
class DigitsOnly : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.isEmpty()) return false;
    for (QChar c : text)
      if (c.isPrint() && !c.isDigit()) return true;
    return false;
  }
};

}  // namespace

ValuePanel::ValuePanel(QWidget* propertyList, ScreenScale scale, int fontSize)
    : QWidget(propertyList), scale_(scale), fontSize_(fontSize) {
  setObjectName(QStringLiteral("valuePanel"));
  setAccessibleName(QStringLiteral("Value panel"));
  setAutoFillBackground(false);
  RefreshFonts();

  // The text, number, choice and time editors are made when a row first
  // needs them: most start-ups show no row at all.

  // The bound row's label, for accessibility tools only (the list shows the
  // label itself): the editor shown is its buddy, so tools name the editor
  // after the row.
  editorLabel_ = new QLabel(this);
  editorLabel_->setObjectName(QStringLiteral("editorLabel"));
  editorLabel_->hide();

  button_ = new QPushButton(QStringLiteral("..."), this);
  button_->setObjectName(QStringLiteral("actionButton"));
  button_->setAccessibleName(QStringLiteral("Choose value"));
  button_->setFocusPolicy(Qt::TabFocus);
  AdoptEditor(button_);
  connect(button_, &QPushButton::clicked, this, &ValuePanel::PressButton);
  RefreshFonts();
}

ValuePanel::~ValuePanel() { row_ = nullptr; }

void ValuePanel::AdoptEditor(QWidget* editor) {
  editor->hide();
  editor->installEventFilter(this);
  editor->setFont(bold_);
  // Tab goes from the editor to the button, as when all were made at once.
  if (editor != button_) QWidget::setTabOrder(editor, button_);
  PlaceEditors();
}

void ValuePanel::TakeText(QLineEdit* box) {
  if (!row_ || filling_) return;
  row_->TakeText(box->text().left(kEditorTextLimit).toStdU16String());
  row_->Commit();
  AfterEditorInput();
}

QLineEdit* ValuePanel::TextBox() {
  if (!textBox_) {
    textBox_ = new QLineEdit(this);
    textBox_->setObjectName(QStringLiteral("textBox"));
    textBox_->setAccessibleName(QStringLiteral("Value text"));
    textBox_->setMaxLength(kEditorTextLimit);
    connect(textBox_, &QLineEdit::textChanged, this, [this] { TakeText(textBox_); });
    connect(textBox_, &QLineEdit::editingFinished, this, [this] { if (row_) emit editEnded(); });
    AdoptEditor(textBox_);
  }
  return textBox_;
}

QLineEdit* ValuePanel::NumberBox() {
  if (!numberBox_) {
    numberBox_ = new QLineEdit(this);
    numberBox_->setObjectName(QStringLiteral("numberBox"));
    numberBox_->setAccessibleName(QStringLiteral("Value number"));
    numberBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numberBox_->setMaxLength(kEditorTextLimit);
    numberBox_->installEventFilter(new DigitsOnly(numberBox_));
    connect(numberBox_, &QLineEdit::textChanged, this, [this] { TakeText(numberBox_); });
    connect(numberBox_, &QLineEdit::editingFinished, this, [this] { if (row_) emit editEnded(); });
    AdoptEditor(numberBox_);
  }
  return numberBox_;
}

QComboBox* ValuePanel::DropDown() {
  if (!dropDown_) {
    dropDown_ = new QComboBox(this);
    dropDown_->setObjectName(QStringLiteral("dropDown"));
    dropDown_->setAccessibleName(QStringLiteral("Value choice"));
    dropDown_->setEditable(false);
    dropDown_->setMaxVisibleItems(5);
    TakeWheelOnlyWithFocus(dropDown_);
    connect(dropDown_, &QComboBox::currentIndexChanged, this, [this](int index) {
      if (!row_ || filling_) return;
      row_->TakeChoice(index);
      row_->Commit();
      AfterEditorInput();
      emit editEnded();
    });
    AdoptEditor(dropDown_);
  }
  return dropDown_;
}

QDateTimeEdit* ValuePanel::Picker() {
  if (!picker_) {
    picker_ = new QDateTimeEdit(this);
    picker_->setObjectName(QStringLiteral("picker"));
    picker_->setAccessibleName(QStringLiteral("Value time"));
    picker_->setDisplayFormat(QStringLiteral("HH:mm"));
    picker_->setCalendarPopup(false);
    TakeWheelOnlyWithFocus(picker_);
    // File times start in 1601.
    picker_->setMinimumDateTime(QDateTime(QDate(1601, 1, 1), QTime(0, 0)));
    connect(picker_, &QDateTimeEdit::dateTimeChanged, this, [this] {
      if (!row_ || filling_) return;
      ReadPicker();
      row_->Commit();
      AfterEditorInput();
    });
    AdoptEditor(picker_);
  }
  return picker_;
}

void ValuePanel::RefreshFonts() {
  QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  base.setPixelSize(std::max(1, fontSize_ * scale_.dpiY / 72));
  bold_ = base;
  bold_.setWeight(QFont::Bold);
  normal_ = base;
  normal_.setWeight(QFont::Normal);
  for (QWidget* editor : Editors()) editor->setFont(bold_);
  update();
}

void ValuePanel::SetHintText(const QString& text) {
  hint_ = text;
  UpdateAccessibleText();
  update();
}

QString ValuePanel::ShownText() const {
  if (row_ && row_->kind != RowKind::kCaption) return QString::fromStdU16String(row_->description);
  return hint_;
}

void ValuePanel::UpdateAccessibleText() {
  // The panel draws its text itself; tools read it as the panel's description.
  const QString text = ShownText();
  if (accessibleDescription() != text) setAccessibleDescription(text);
}

void ValuePanel::LayOut(const QRect& client) {
  const int W = client.width();
  const int one = scale_.sx(1);
  Layout l;
  l.panel = FromEdges(one, one, W - one, scale_.sy(12) + 2 * scale_.sy(22));
  int editorRight = W - 2 * one - 2 * scale_.sx(3);
  const int editorTop = 2 * one;
  const int editorBottom = 2 * one + scale_.sy(22);
  const QRect panelEdges = l.panel;
  if (row_ && row_->HasAction()) {
    const int oldRight = editorRight;
    editorRight -= scale_.sx(26) + 2 * scale_.sx(3);
    l.button = FromEdges(editorRight + scale_.sy(3) - 2 * one, editorTop, oldRight, editorBottom);
  }
  l.editorLine = FromEdges(2 * one, editorTop, editorRight, editorBottom);
  l.description = FromEdges(l.editorLine.left(), editorBottom + one, editorRight,
                            panelEdges.top() + panelEdges.height() - one);
  l.dropDown = FromEdges(l.editorLine.left(), editorTop, editorRight,
                         editorBottom + 5 * scale_.sy(22));
  layout_ = l;
  setGeometry(l.panel);
  PlaceEditors();
}

std::vector<QWidget*> ValuePanel::Editors() const {
  std::vector<QWidget*> made;
  for (QWidget* editor : {static_cast<QWidget*>(textBox_), static_cast<QWidget*>(numberBox_),
                          static_cast<QWidget*>(dropDown_), static_cast<QWidget*>(picker_),
                          static_cast<QWidget*>(button_)}) {
    if (editor) made.push_back(editor);
  }
  return made;
}

void ValuePanel::PlaceEditors() {
  const bool readOnly = row_ && row_->readOnly != 0;
  for (QLineEdit* box : {textBox_, numberBox_}) {
    if (!box) continue;
    box->setGeometry(layout_.editorLine);
    box->setReadOnly(readOnly);
  }
  if (picker_) picker_->setGeometry(layout_.editorLine);
  // The closed drop-down keeps the editor line's height; the lowered bottom
  // is room for the opened list, which shows five entries.
  if (dropDown_) {
    dropDown_->setGeometry(layout_.editorLine);
    dropDown_->view()->setMinimumWidth(9 * scale_.sy(22));
  }
  if (button_) button_->setGeometry(layout_.button);
}

void ValuePanel::CommitFromEditor() {
  if (!row_) return;
  switch (EditorOf(row_->kind)) {
    case RowEditor::kTextBox:
      row_->TakeText(TextBox()->text().left(kEditorTextLimit).toStdU16String());
      break;
    case RowEditor::kNumberBox:
      row_->TakeText(NumberBox()->text().left(kEditorTextLimit).toStdU16String());
      break;
    case RowEditor::kDropDown:
      row_->TakeChoice(DropDown()->currentIndex());
      break;
    case RowEditor::kPicker:
      ReadPicker();
      break;
    case RowEditor::kNone:
      break;
  }
  row_->Commit();
}

void ValuePanel::ReadPicker() { row_->TakeTime(TimeOf(Picker()->dateTime())); }

void ValuePanel::ShowOnly(QWidget* editor) {
  for (QWidget* w : {static_cast<QWidget*>(textBox_), static_cast<QWidget*>(numberBox_),
                     static_cast<QWidget*>(dropDown_), static_cast<QWidget*>(picker_)})
    if (w) w->setVisible(w == editor);
  editorLabel_->setText(row_ && editor ? QString::fromStdU16String(row_->label) : QString());
  editorLabel_->setBuddy(editor);
  UpdateAccessibleText();
}

void ValuePanel::BindRow(PropertyRow* row) {
  button_->hide();
  const bool committed = row_ != nullptr;
  if (row_) {
    const int index = row_->index;
    // The row is committed as it is left, which stores what a choice or a
    // number shows for a value it cannot show. A text box shows exactly
    // what its row holds and commits every change as it is made, so an
    // unchanged one is not written again: its after-commit would undo what
    // a row action stored meanwhile (a cleared hardware button keeps its
    // Flags 9).
    if (edited_ || EditorOf(row_->kind) != RowEditor::kTextBox) CommitFromEditor();
    emit rowEdited(index);
  }
  edited_ = false;
  row_ = row;
  if (!row_) {
    ShowOnly(nullptr);
    update();
    if (committed) emit editEnded();
    return;
  }
  row_->Refresh();
  if (parentWidget()) LayOut(parentWidget()->rect());
  UpdateButton();

  filling_ = true;
  switch (EditorOf(row_->kind)) {
    case RowEditor::kNone:
      ShowOnly(nullptr);
      break;
    case RowEditor::kTextBox:
      TextBox()->setText(QString::fromStdU16String(row_->display));
      textBox_->setCursorPosition(0);
      ShowOnly(textBox_);
      break;
    case RowEditor::kNumberBox:
      NumberBox()->setText(QString::fromStdU16String(row_->display));
      ShowOnly(numberBox_);
      break;
    case RowEditor::kDropDown:
      DropDown()->clear();
      for (const Text& choice : row_->choices) dropDown_->addItem(QString::fromStdU16String(choice));
      dropDown_->setCurrentIndex(row_->current >= 0 &&
                                         row_->current < static_cast<int>(row_->choices.size())
                                     ? row_->current
                                     : -1);
      ShowOnly(dropDown_);
      break;
    case RowEditor::kPicker:
      Picker();
      if (row_->kind == RowKind::kTimeOfDay) {
        picker_->setDisplayFormat(QStringLiteral("HH:mm"));
        QDateTime now = QDateTime::currentDateTime();
        now.setTime(QTime(row_->time.hour % 24, row_->time.minute % 60));
        picker_->setDateTime(now);
      } else {
        picker_->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm"));
        // A format without date fields pins the date; open the range again.
        picker_->setDateTimeRange(QDateTime(QDate(1601, 1, 1), QTime(0, 0)),
                                  QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
        picker_->setDateTime(DateTimeOf(row_->time));
      }
      row_->TakeTime(row_->time);
      ShowOnly(picker_);
      break;
  }
  filling_ = false;
  update();
  if (committed) emit editEnded();
}

void ValuePanel::DropBoundRow() { row_ = nullptr; }

void ValuePanel::UpdateButton() {
  const bool hasButton = !layout_.button.isEmpty();
  button_->setVisible(hasButton && row_ && row_->HasAction());
  QString style;
  if (row_ && row_->HasValue() && row_->colourFlag == 1) {
    const Colour c = ColourFromText(row_->display);
    // With a border of its own the button is drawn by the style sheet alone:
    // a solid brush rather than the style's shaded one.
    style = QStringLiteral(
                "QPushButton { background-color: rgb(%1, %2, %3); border: 1px solid gray; }")
                .arg(c & 0xFF)
                .arg((c >> 8) & 0xFF)
                .arg((c >> 16) & 0xFF);
  }
  if (button_->styleSheet() != style) button_->setStyleSheet(style);
  button_->update();
}

void ValuePanel::AfterEditorInput() {
  edited_ = true;
  UpdateButton();
  update();
  if (row_) emit rowEdited(row_->index);
}

void ValuePanel::PressButton() {
  if (!row_ || !row_->HasAction()) return;
  if (actionHandler_) {
    const int result = actionHandler_(*this);
    if (result != 0) {
      update();
      if (row_) emit rowEdited(row_->index);
    }
    emit editEnded();
  }
  if (focusTarget_) focusTarget_->setFocus();
}

void ValuePanel::ShowInputPanel(bool on) {
  if (QInputMethod* im = QGuiApplication::inputMethod()) {
    if (on)
      im->show();
    else
      im->hide();
  }
}

void ValuePanel::LeaveEditor() {
  ShowInputPanel(false);
  if (focusTarget_) focusTarget_->setFocus();
}

void ValuePanel::FocusEditor() {
  if (!row_) return;
  switch (EditorOf(row_->kind)) {
    case RowEditor::kTextBox:
    case RowEditor::kNumberBox: {
      QLineEdit* box = EditorOf(row_->kind) == RowEditor::kTextBox ? TextBox() : NumberBox();
      box->setFocus();
      box->selectAll();
      ShowInputPanel(true);
      break;
    }
    case RowEditor::kDropDown:
      DropDown()->setFocus();
      break;
    case RowEditor::kPicker:
      Picker()->setFocus();
      ShowInputPanel(true);
      break;
    case RowEditor::kNone:
      break;
  }
}

bool ValuePanel::eventFilter(QObject* watched, QEvent* event) {
  const bool box = watched == textBox_ || watched == numberBox_;
  if (historyKeysToWindow_ && box &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    // Undo and redo take back whole edits of the settings, not the box's
    // keystrokes: the box neither claims these keys nor acts on them.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y)) {
      event->ignore();
      return true;
    }
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == textBox_ || watched == numberBox_) {
    if (enter) {
      LeaveEditor();
      return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) PressButton();
  } else if (watched == picker_) {
    if (enter) {
      LeaveEditor();
      return true;
    }
  } else if (watched == dropDown_) {
    // The list then also takes the key as the drop-down's own.
    if (key == Qt::Key_Left || key == Qt::Key_Right) LeaveEditor();
  }
  return false;
}

void ValuePanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kPanelBackground);
  p.setPen(kPanelText);
  p.setFont(normal_);
  // The rectangles are in the list's client coordinates, the same numbers
  // inside the panel.
  const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
  if (row_ && row_->kind != RowKind::kCaption) {
    QRect r = layout_.description;
    r.setBottom(height());  // unclipped within the panel
    p.drawText(r, flags, ShownText());
  } else {
    p.drawText(QRect(layout_.panel.topLeft(), QSize(width(), height())), flags, ShownText());
  }
}

}  // namespace zl::ui
