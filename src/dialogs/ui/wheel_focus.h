// Value editors that take the mouse wheel only while they have the focus:
// a wheel turned over a drop-down or a number box that the user is not
// working in scrolls what is under it instead of changing the value.
#pragma once

class QWidget;

namespace zl::ui {

// The wheel no longer gives `editor` the focus, and reaches it only while
// it has the focus; otherwise it goes on to the widgets beneath.
void TakeWheelOnlyWithFocus(QWidget* editor);

}  // namespace zl::ui
