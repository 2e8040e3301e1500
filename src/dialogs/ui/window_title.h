// The title the window system shows for a top-level window. An empty title
// stays empty there: Qt's X11 platform otherwise puts the program's name in
// its place.
#pragma once

class QWidget;

namespace zl::ui {

// Writes the window's empty title to the window system when Qt has put
// another text there; does nothing for a title that is not empty, for a
// window not yet created, or on platforms other than X11.
void KeepEmptyTitleEmpty(QWidget& window);

}  // namespace zl::ui
