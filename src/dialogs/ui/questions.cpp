// The real questions: Qt message boxes and popup menus, and the editor's own
// file dialog, icon chooser and colour picker.
#include "dialogs/ui/questions.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

#include "dialogs/ui/colour_picker.h"
#include "dialogs/ui/dialog_questions.h"
#include "dialogs/ui/file_dialog.h"
#include "dialogs/ui/icon_chooser.h"
#include "dialogs/ui/window_title.h"

namespace zl::ui {
namespace {

// Only the icon bits of the flags pick the icon; an unknown value shows no icon.
QMessageBox::Icon BoxIcon(unsigned icon) {
  switch (icon & 0xF0) {
    case kIconError: return QMessageBox::Critical;
    case kIconQuestion: return QMessageBox::Question;
    case kIconWarning: return QMessageBox::Warning;
    case kIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The box's buttons, its default button and the button Escape presses
// (none: Escape does nothing, the question must be answered), with the
// first or the second button as default; and the answer when the box is
// closed any other way.
struct ButtonSet {
  unsigned flags;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton first, second;
  QMessageBox::StandardButton escapeFirst, escapeSecond;
  int dismissed;
};

// Sets are matched on the low four bits of the flags. In the Yes/No set Escape does nothing when
// Yes is default, so mustAnswer is set, and presses No when No is default.
constexpr ButtonSet kButtonSets[] = {
    {kOk, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, kAnswerOk},
    {kOkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Cancel,
     QMessageBox::Cancel, kAnswerCancel},
    {kYesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No,
     QMessageBox::Cancel, QMessageBox::Cancel, kAnswerCancel},
    {kYesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No, QMessageBox::NoButton,
     QMessageBox::No, kAnswerNo},
};

// A message box that Escape and the window's close button leave open when
// it has no escape button (Qt would otherwise make No the escape button of
// a Yes/No box), and whose empty caption stays an empty title.
class QuestionBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool mustAnswer = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Swallowing the cancel key keeps QMessageBox from picking an escape button of its own.
    if (mustAnswer && event->matches(QKeySequence::Cancel)) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (mustAnswer) {
      // Ignoring the event keeps the box open, so the title bar's close cannot answer the
      // question.
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    KeepEmptyTitleEmpty(*this);
  }
};

struct AnswerOf {
  QMessageBox::StandardButton button;
  int answer;
};

constexpr AnswerOf kAnswers[] = {
    {QMessageBox::Ok, kAnswerOk},
    {QMessageBox::Cancel, kAnswerCancel},
    {QMessageBox::Yes, kAnswerYes},
    {QMessageBox::No, kAnswerNo},
};

// An entry with a sub-menu nests; otherwise id 0 marks a separator, and the id of a command
// travels in its action's data.
void AddEntries(QMenu& menu, const QList<PopupEntry>& entries) {
  for (const PopupEntry& entry : entries) {
    if (!entry.submenu.isEmpty()) {
      QMenu* sub = menu.addMenu(entry.text);
      sub->setAccessibleName(QString(entry.text).remove(QLatin1Char('&')));
      sub->setEnabled(entry.enabled);
      AddEntries(*sub, entry.submenu);
    } else if (entry.id == 0) {
      menu.addSeparator();
    } else {
      QAction* action = menu.addAction(entry.text);
      action->setData(entry.id);
      action->setEnabled(entry.enabled);
      if (entry.checked) {
        action->setCheckable(true);
        action->setChecked(true);
      }
    }
  }
}

}  // namespace

int DialogQuestions::Message(QWidget* parent, const QString& caption, const QString& text,
                             unsigned buttons, unsigned icon) {
  // Falls back to the OK-only set when no set matches the flags.
  const ButtonSet* set = &kButtonSets[0];
  for (const ButtonSet& s : kButtonSets) {
    if (s.flags == (buttons & 0xF)) set = &s;
  }
  QuestionBox box(BoxIcon(icon), caption, text, set->buttons, parent);
  box.setAccessibleName(caption);
  box.setAccessibleDescription(text);
  const bool second = (buttons & kDefaultSecond) != 0;
  // kDefaultSecond picks both the default button and which escape button applies.
  box.setDefaultButton(second ? set->second : set->first);
  const QMessageBox::StandardButton escape = second ? set->escapeSecond : set->escapeFirst;
  if (escape != QMessageBox::NoButton) box.setEscapeButton(escape);
  box.mustAnswer = escape == QMessageBox::NoButton;
  // exec returns the clicked standard button; a value matching none of kAnswers, as from a close
  // the box allows, gives the set's dismissed answer.
  const int clicked = box.exec();
  for (const AnswerOf& a : kAnswers) {
    if (a.button == clicked) return a.answer;
  }
  return set->dismissed;
}

int DialogQuestions::Popup(QWidget* parent, QPoint globalPos, const QList<PopupEntry>& entries) {
  QMenu menu(parent);
  menu.setAccessibleName(QStringLiteral("popup menu"));
  AddEntries(menu, entries);
  QAction* chosen = menu.exec(globalPos);
  // 0 means nothing was chosen, which is why id 0 cannot be a command.
  return chosen ? chosen->data().toInt() : 0;
}

int DialogQuestions::PopupAbove(QWidget* parent, QPoint corner, const QList<PopupEntry>& entries) {
  QMenu menu(parent);
  menu.setAccessibleName(QStringLiteral("popup menu"));
  AddEntries(menu, entries);
  const QSize size = menu.sizeHint();
  // Shifting by the size less one puts the menu's bottom-right corner on corner, e.g. a 100×40
  // menu at (500,300) opens at (401,261).
  QAction* chosen = menu.exec(corner - QPoint(size.width() - 1, size.height() - 1));
  return chosen ? chosen->data().toInt() : 0;
}

bool DialogQuestions::ChooseFile(QWidget* parent, FileRequest& request) {
  return RunFileDialog(parent, request);
}

std::optional<IconChoice> DialogQuestions::ChooseIcon(QWidget* parent, const QString& library, int id) {
  return RunIconChooser(parent, library, id);
}

std::optional<QString> DialogQuestions::ChooseColour(QWidget* parent, const QString& colourText) {
  return RunColourPicker(parent, colourText);
}

ShortcutChoice DialogQuestions::ChooseShortcuts(QWidget*, bool) { return {}; }

int DialogQuestions::ChooseStart(QWidget*) { return 0; }

namespace {

Questions* installed = nullptr;
Questions* defaults = nullptr;

}  // namespace

// An installed set of questions wins, then installed defaults, then the real dialogs built on the
// first call.
Questions& Ask() {
  static DialogQuestions dialogs;
  if (installed) return *installed;
  return defaults ? *defaults : dialogs;
}

// Passing null removes the override and falls back to the defaults.
void InstallQuestions(Questions* questions) { installed = questions; }

void InstallDefaultQuestions(Questions* questions) { defaults = questions; }

}  // namespace zl::ui
