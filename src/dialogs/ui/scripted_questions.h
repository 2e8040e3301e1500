// Questions answered from a script, for the widget tests: each question
// takes the next queued answer and is recorded with everything it showed.
// Constructing one installs it as the process's questions; destroying it
// puts back what was installed before.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

#include "dialogs/ui/questions.h"

namespace zl::ui {

enum class QuestionKind { Message, Popup, File, Icon, Colour, Shortcuts, Start };

// One question as it was asked.
struct AskedQuestion {
  QuestionKind kind = QuestionKind::Message;
  QString caption;              // Message
  QString text;                 // Message
  unsigned buttons = 0;         // Message
  unsigned icon = 0;            // Message
  QPoint position;              // Popup
  QList<PopupEntry> entries;    // Popup
  FileRequest request;          // File, as the caller filled it
  QString library;              // Icon: the library shown first
  int iconId = 0;               // Icon: the icon shown first
  QString colourText;           // Colour: the colour text shown first
  bool several = false;         // Shortcuts: check boxes
};

class ScriptedQuestions final : public Questions {
 public:
  ScriptedQuestions();
  ~ScriptedQuestions() override;
  ScriptedQuestions(const ScriptedQuestions&) = delete;
  ScriptedQuestions& operator=(const ScriptedQuestions&) = delete;

  // Queue the answer of the next question of that kind.
  void AnswerMessage(int answer);
  void AnswerPopup(int id);                  // 0: dismissed
  void AnswerFile(const QString& devicePath);
  void CancelFile();
  void AnswerIcon(const QString& library, int id);
  void CancelIcon();
  void AnswerColour(const QString& colourText);
  void CancelColour();
  void AnswerShortcuts(const QStringList& devicePaths);  // result 1
  void AnswerShortcutsOther();                           // result 2
  void CancelShortcuts();                                // result 0
  void AnswerStart(int result);                          // 0 to 3

  const QList<AskedQuestion>& Asked() const { return asked_; }
  // Questions that found no queued answer, or one for another kind of
  // question; each got the dismissing answer (Cancel, 0, nothing).
  const QStringList& Unexpected() const { return unexpected_; }
  // Answers queued but never used.
  std::size_t Pending() const { return script_.size(); }
  void Clear();

  int Message(QWidget* parent, const QString& caption, const QString& text, unsigned buttons,
              unsigned icon) override;
  int Popup(QWidget* parent, QPoint globalPos, const QList<PopupEntry>& entries) override;
  bool ChooseFile(QWidget* parent, FileRequest& request) override;
  std::optional<IconChoice> ChooseIcon(QWidget* parent, const QString& library, int id) override;
  std::optional<QString> ChooseColour(QWidget* parent, const QString& colourText) override;
  ShortcutChoice ChooseShortcuts(QWidget* parent, bool several) override;
  int ChooseStart(QWidget* parent) override;

 private:
  struct Answer {
    QuestionKind kind{};
    bool given = true;  // false: cancelled
    int number = 0;
    QString text{};
    QStringList texts{};
  };
  // The next answer when it is of `kind`; nothing (and a note) otherwise.
  std::optional<Answer> Take(QuestionKind kind, const QString& what);

  std::deque<Answer> script_;
  QList<AskedQuestion> asked_;
  QStringList unexpected_;
  Questions* previous_;
};

// The dismissing answer of a message box with these buttons.
int DismissedAnswer(unsigned buttons);

}  // namespace zl::ui
