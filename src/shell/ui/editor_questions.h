// The editor's real questions: the common dialogs' own, with the shortcut
// chooser and the start choice of the menus added. Start-up installs them as
// the default answers of the questions seam.
#pragma once

namespace zl::ui {

void InstallEditorQuestions();

}  // namespace zl::ui
