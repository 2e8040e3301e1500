// The main window's Edit-menu commands that open the menu dialogs: the menu
// editor (help topic 73 while it is open) and the two task lists.
#pragma once

namespace zl::ui {

class MainWindow;

void OpenMenuEditor(MainWindow& window);
void OpenIgnoreTasksList(MainWindow& window);
void OpenNotCloseTasksList(MainWindow& window);

}  // namespace zl::ui
