/*
 * Answers each question of the Questions interface from a queue of scripted answers instead of
 * showing a dialog. Every question method first appends an AskedQuestion holding what the caller
 * passed, then asks Take for the front of the queue. A front answer of the right kind is consumed;
 * otherwise the queue stays untouched, the question is logged and noted in unexpected_, and the
 * method returns its dismissing answer. Construction and destruction switch the installed
 * questions, so a script is active for exactly its object's lifetime.
 */
#include "dialogs/ui/scripted_questions.h"

#include <QDebug>

namespace zl::ui {
namespace {

// Gives each question kind a readable name for the notes on unscripted questions; the trailing
// return covers a value outside the enumerators.
const char* KindName(QuestionKind kind) {
  switch (kind) {
    case QuestionKind::Message: return "message box";
    case QuestionKind::Popup: return "popup menu";
    case QuestionKind::File: return "file dialog";
    case QuestionKind::Icon: return "icon chooser";
    case QuestionKind::Colour: return "colour picker";
    case QuestionKind::Shortcuts: return "shortcut chooser";
    case QuestionKind::Start: return "start choice";
  }
  return "question";
}

// The innermost live script, which each new script records as the one to put back.
Questions* current = nullptr;

}  // namespace

// Only the low four bits name the button set, since kDefaultSecond and the icon flags sit above
// them. Example: kYesNo|kDefaultSecond is 0x104, masked to 0x4, giving kAnswerNo; kOkCancel and
// kYesNoCancel both fall to kAnswerCancel.
int DismissedAnswer(unsigned buttons) {
  switch (buttons & 0xF) {
    case kOk: return kAnswerOk;
    case kYesNo: return kAnswerNo;
    default: return kAnswerCancel;
  }
}

// Scripts nest: each one remembers the script installed before it.
ScriptedQuestions::ScriptedQuestions() : previous_(current) {
  // The file's own record and the process's installation both move to the new script, and the
  // destructor restores both from previous_, so scripts must end in the reverse order of their
  // construction.
  current = this;
  InstallQuestions(this);
}

ScriptedQuestions::~ScriptedQuestions() {
  current = previous_;
  InstallQuestions(previous_);
}

void ScriptedQuestions::AnswerMessage(int answer) {
  // The number is returned to the caller exactly as queued, so any int reaches it, not only the
  // MessageAnswer codes.
  script_.push_back({.kind = QuestionKind::Message, .given = true, .number = answer});
}
void ScriptedQuestions::AnswerPopup(int id) { script_.push_back({.kind = QuestionKind::Popup, .given = true, .number = id}); }
void ScriptedQuestions::AnswerFile(const QString& devicePath) {
  // The number is unused for files; only the text becomes request.result.
  script_.push_back({.kind = QuestionKind::File, .given = true, .number = 0, .text = devicePath});
}
void ScriptedQuestions::CancelFile() { script_.push_back({.kind = QuestionKind::File, .given = false, .number = 0}); }
void ScriptedQuestions::AnswerIcon(const QString& library, int id) {
  script_.push_back({.kind = QuestionKind::Icon, .given = true, .number = id, .text = library});
}
void ScriptedQuestions::CancelIcon() { script_.push_back({.kind = QuestionKind::Icon, .given = false, .number = 0}); }
void ScriptedQuestions::AnswerColour(const QString& colourText) {
  script_.push_back({.kind = QuestionKind::Colour, .given = true, .number = 0, .text = colourText});
}
void ScriptedQuestions::CancelColour() { script_.push_back({.kind = QuestionKind::Colour, .given = false, .number = 0}); }
void ScriptedQuestions::AnswerShortcuts(const QStringList& devicePaths) {
  // Initialised by position in member order (kind, given, number, text, texts): result 1 with the
  // paths in texts.
  script_.push_back({QuestionKind::Shortcuts, true, 1, {}, devicePaths});
}
void ScriptedQuestions::AnswerShortcutsOther() {
  script_.push_back({QuestionKind::Shortcuts, true, 2, {}, {}});
}
void ScriptedQuestions::AnswerStart(int result) {
  script_.push_back({QuestionKind::Start, true, result, {}, {}});
}
void ScriptedQuestions::CancelShortcuts() { script_.push_back({.kind = QuestionKind::Shortcuts, .given = false, .number = 0}); }

// Drops queued answers as well as the records, so one script can serve a fresh step of a test.
void ScriptedQuestions::Clear() {
  script_.clear();
  asked_.clear();
  unexpected_.clear();
}

std::optional<ScriptedQuestions::Answer> ScriptedQuestions::Take(QuestionKind kind,
                                                                 const QString& what) {
  // A wrong-kind front answer is not consumed and stays queued for the next question of its own
  // kind, so one missing answer makes only that question unexpected. Example note: message box
  // "Save?" asked while a file dialog answer was next.
  if (script_.empty() || script_.front().kind != kind) {
    QString note = QStringLiteral("%1 \"%2\" asked").arg(QLatin1String(KindName(kind)), what);
    if (!script_.empty()) {
      note += QStringLiteral(" while a %1 answer was next").arg(
          QLatin1String(KindName(script_.front().kind)));
    }
    qWarning().noquote() << "unscripted question:" << note;
    unexpected_ << note;
    return std::nullopt;
  }
  Answer answer = script_.front();
  script_.pop_front();
  return answer;
}

// The question is recorded before it takes its answer, so Asked() lists unscripted questions too.
int ScriptedQuestions::Message(QWidget*, const QString& caption, const QString& text,
                               unsigned buttons, unsigned icon) {
  AskedQuestion q;
  q.kind = QuestionKind::Message;
  q.caption = caption;
  q.text = text;
  q.buttons = buttons;
  q.icon = icon;
  asked_ << q;
  auto answer = Take(QuestionKind::Message, text);
  return answer ? answer->number : DismissedAnswer(buttons);
}

int ScriptedQuestions::Popup(QWidget*, QPoint globalPos, const QList<PopupEntry>& entries) {
  AskedQuestion q;
  q.kind = QuestionKind::Popup;
  q.position = globalPos;
  q.entries = entries;
  asked_ << q;
  QStringList texts;
  for (const PopupEntry& e : entries) texts << e.text;
  // The entry texts joined with "|" identify the menu in a note; separators add empty pieces.
  auto answer = Take(QuestionKind::Popup, texts.join(QLatin1Char('|')));
  return answer ? answer->number : 0;
}

bool ScriptedQuestions::ChooseFile(QWidget*, FileRequest& request) {
  AskedQuestion q;
  q.kind = QuestionKind::File;
  q.request = request;
  asked_ << q;
  auto answer = Take(QuestionKind::File, QString::fromStdU16String(request.filter));
  // A CancelFile answer and a missing answer both leave request.result as the caller left it.
  if (!answer || !answer->given) return false;
  request.result = answer->text.toStdU16String();
  return true;
}

std::optional<IconChoice> ScriptedQuestions::ChooseIcon(QWidget*, const QString& library, int id) {
  AskedQuestion q;
  q.kind = QuestionKind::Icon;
  q.library = library;
  q.iconId = id;
  asked_ << q;
  auto answer = Take(QuestionKind::Icon, library);
  if (!answer || !answer->given) return std::nullopt;
  return IconChoice{answer->text, answer->number};
}

std::optional<QString> ScriptedQuestions::ChooseColour(QWidget*, const QString& colourText) {
  AskedQuestion q;
  q.kind = QuestionKind::Colour;
  q.colourText = colourText;
  asked_ << q;
  auto answer = Take(QuestionKind::Colour, colourText);
  if (!answer || !answer->given) return std::nullopt;
  return answer->text;
}

ShortcutChoice ScriptedQuestions::ChooseShortcuts(QWidget*, bool several) {
  AskedQuestion q;
  q.kind = QuestionKind::Shortcuts;
  q.several = several;
  asked_ << q;
  auto answer = Take(QuestionKind::Shortcuts, several ? QStringLiteral("several") : QStringLiteral("one"));
  // Cancelled or unscripted gives result 0 with no paths.
  if (!answer || !answer->given) return {};
  return {answer->number, answer->texts};
}

int ScriptedQuestions::ChooseStart(QWidget*) {
  AskedQuestion q;
  q.kind = QuestionKind::Start;
  asked_ << q;
  auto answer = Take(QuestionKind::Start, QStringLiteral("start"));
  // Unscripted gives 0, the cancelled start choice.
  return answer ? answer->number : 0;
}

}  // namespace zl::ui
