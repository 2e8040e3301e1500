// The real questions that the common dialogs can answer: Qt message boxes
// and popup menus, the file dialog, icon chooser and colour picker. The
// shortcut chooser and the start choice belong to the menus above this
// folder; here they answer "cancelled", and the editor's frame overrides them
// (shell/ui/editor_questions.h).
#pragma once

#include "dialogs/ui/questions.h"

namespace zl::ui {

class DialogQuestions : public Questions {
 public:
  int Message(QWidget* parent, const QString& caption, const QString& text, unsigned buttons,
              unsigned icon) override;
  int Popup(QWidget* parent, QPoint globalPos, const QList<PopupEntry>& entries) override;
  int PopupAbove(QWidget* parent, QPoint corner, const QList<PopupEntry>& entries) override;
  bool ChooseFile(QWidget* parent, FileRequest& request) override;
  std::optional<IconChoice> ChooseIcon(QWidget* parent, const QString& library, int id) override;
  std::optional<QString> ChooseColour(QWidget* parent, const QString& colourText) override;
  ShortcutChoice ChooseShortcuts(QWidget* parent, bool several) override;
  int ChooseStart(QWidget* parent) override;
};

}  // namespace zl::ui
