// The main window's Edit-menu commands that open the menu dialogs: the menu
// editor (help topic 73 while it is open) and the two task lists; and the
// live preview.
#pragma once

namespace zl::ui {

class MainWindow;

void OpenMenuEditor(MainWindow& window);
// Opens the live preview beside the window, or says why it cannot.
void OpenLivePreview(MainWindow& window);
void OpenIgnoreTasksList(MainWindow& window);
void OpenNotCloseTasksList(MainWindow& window);

}  // namespace zl::ui
