// Every modal question of the editor reaches the user through this one
// interface: message boxes, popup menus and the choosers. The real
// implementation shows the dialogs; tests install a scripted one that
// answers from a queue and records what was asked.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

#include "dialogs/file_request.h"

class QWidget;

namespace zl::ui {

// Message box buttons and icons, as the platform's flags.
enum MessageButtons : unsigned { kOk = 0x0, kOkCancel = 0x1, kYesNoCancel = 0x3, kYesNo = 0x4 };
// The default button (Return), as the platform's flag: the first button
// unless kDefaultSecond is given. A Yes/No question whose default is No
// takes Escape as No; one whose default is Yes must be answered.
inline constexpr unsigned kDefaultSecond = 0x100;
enum MessageIcon : unsigned { kIconNone = 0x0, kIconError = 0x10, kIconQuestion = 0x20,
                              kIconWarning = 0x30, kIconInformation = 0x40 };
// Answers, as the platform's result codes.
enum MessageAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

struct PopupEntry {
  int id = 0;           // returned when chosen; 0 for a separator
  QString text;
  bool checked = false;
  bool enabled = true;
  QList<PopupEntry> submenu;
};

// Icon chooser result: a library path and an icon id.
struct IconChoice {
  QString library;
  int id = 0;
};

// Shortcut chooser result: 0 cancelled, 1 files chosen, 2 "Other..." (the
// caller goes on to the file dialog); the chosen device paths in list order.
struct ShortcutChoice {
  int result = 0;
  QStringList paths;
};

class Questions {
 public:
  virtual ~Questions() = default;
  // A message box; `buttons` is a MessageButtons value, with
  // kDefaultSecond for the second button as default. Escape, and closing
  // the box, gives the answer that changes nothing: Cancel where the box
  // has it, OK when it is the only button, No when No is the default; in a
  // Yes/No question whose default is Yes it does nothing. An empty caption
  // is an empty title.
  virtual int Message(QWidget* parent, const QString& caption, const QString& text,
                      unsigned buttons, unsigned icon) = 0;
  // The chosen entry's id, 0 when dismissed.
  virtual int Popup(QWidget* parent, QPoint globalPos, const QList<PopupEntry>& entries) = 0;
  // The same, opening upwards and to the left: the menu's lower right corner
  // at `corner`, for buttons along the bottom edge of a window.
  virtual int PopupAbove(QWidget* parent, QPoint corner, const QList<PopupEntry>& entries) {
    return Popup(parent, corner, entries);
  }
  // True on OK, with request.result filled.
  virtual bool ChooseFile(QWidget* parent, FileRequest& request) = 0;
  // Nothing on Cancel.
  virtual std::optional<IconChoice> ChooseIcon(QWidget* parent, const QString& library, int id) = 0;
  // The colour text on OK, nothing on Cancel.
  virtual std::optional<QString> ChooseColour(QWidget* parent, const QString& colourText) = 0;
  // The shortcut chooser over the Start Menu; with `several` its rows have
  // check boxes.
  virtual ShortcutChoice ChooseShortcuts(QWidget* parent, bool several) = 0;
  // The start choice: 0 cancelled, 1 edit menus, 2 settings, 3 reset the
  // favourites.
  virtual int ChooseStart(QWidget* parent) = 0;
};

// The questions of the process: the real dialogs unless a test installed
// its own (the caller keeps ownership of what it installs).
Questions& Ask();
void InstallQuestions(Questions* questions);

// The real dialogs Ask() falls back on when nothing is installed. The
// editor's frame installs its own at start-up, which also open the dialogs
// of the subsystems above this folder (shortcut chooser, start choice);
// without it those two answer "cancelled".
void InstallDefaultQuestions(Questions* questions);

}  // namespace zl::ui
