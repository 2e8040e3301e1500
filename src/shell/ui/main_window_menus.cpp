#include "shell/ui/main_window_menus.h"

#include "menus/ui/menu_editor.h"
#include "shell/editor_state.h"
#include "shell/ui/main_window.h"

namespace zl::ui {

void OpenMenuEditor(MainWindow& window) {
  Editor().helpTopic = kMenuEditorHelpTopic;
  RunMenuEditor(&window);
  Editor().helpTopic = kMainHelpTopic;
}

}  // namespace zl::ui
