#include "shell/ui/main_window_menus.h"

#include "dialogs/editor_state.h"
#include "menus/ui/menu_editor.h"
#include "shell/ui/main_window.h"
#include "shell/ui/task_list_editor.h"

namespace zl::ui {

void OpenMenuEditor(MainWindow& window) {
  Editor().helpTopic = kMenuEditorHelpTopic;
  RunMenuEditor(&window);
  Editor().helpTopic = kMainHelpTopic;
}

void OpenIgnoreTasksList(MainWindow& window) { OpenTaskList(&window, kCmdIgnoreList); }

void OpenNotCloseTasksList(MainWindow& window) { OpenTaskList(&window, kCmdNotCloseList); }

}  // namespace zl::ui
