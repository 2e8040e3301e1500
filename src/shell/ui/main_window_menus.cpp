/*
 * Main-window commands that open the menu editor, the two task lists and the live preview, each
 * working for the window it is given.
 */
#include "shell/ui/main_window_menus.h"

#include "dialogs/editor_state.h"
#include "locale/text_lookup.h"
#include "menus/ui/menu_editor.h"
#include "shell/ui/live_preview.h"
#include "shell/ui/main_window.h"
#include "dialogs/ui/questions.h"
#include "shell/ui/task_list_editor.h"

namespace zl::ui {

void OpenMenuEditor(MainWindow& window) {
  // The help topic is switched while the menu editor runs. Afterwards it is set to the main topic,
  // not to whatever it was before.
  Editor().helpTopic = kMenuEditorHelpTopic;
  RunMenuEditor(&window);
  Editor().helpTopic = kMainHelpTopic;
}

void OpenLivePreview(MainWindow& window) {
  constexpr unsigned kCannotPreviewText = 20727;
  if (!window.Preview().Open()) {
    Ask().Message(&window, QString(), QString::fromStdU16String(LookupText(kCannotPreviewText)), kOk, kIconError);
  }
}

// The command id tells OpenTaskList which of the two lists to edit.
void OpenIgnoreTasksList(MainWindow& window) { OpenTaskList(&window, kCmdIgnoreList); }

void OpenNotCloseTasksList(MainWindow& window) { OpenTaskList(&window, kCmdNotCloseList); }

}  // namespace zl::ui
