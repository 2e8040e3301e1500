/*
 * Adds the menus' shortcut chooser and start choice to the common dialog questions and installs
 * the result as the default questions.
 */
#include "shell/ui/editor_questions.h"

#include "dialogs/ui/dialog_questions.h"
#include "menus/ui/shortcut_chooser.h"
#include "menus/ui/start_choice.h"

namespace zl::ui {
namespace {

class EditorQuestions final : public DialogQuestions {
 public:
  ShortcutChoice ChooseShortcuts(QWidget* parent, bool several) override {
    return RunShortcutChooser(parent, several);
  }

  int ChooseStart(QWidget* parent) override { return RunStartChoice(parent); }
};

}  // namespace

void InstallEditorQuestions() {
  // Function-local static: the installed pointer stays valid for the whole run, and repeated calls
  // install the same object again.
  static EditorQuestions questions;
  InstallDefaultQuestions(&questions);
}

}  // namespace zl::ui
