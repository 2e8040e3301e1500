// The New-menu chooser: a popup of the names of the platform's "New" menu
// (menus/new_menu.h). The hardware-button chooser opens it at its row's
// "..." button, the menu editor's add popup at the lower left corner of the
// screen; each caller says where.
#pragma once

#include <QPoint>
#include <optional>

#include "platform/text.h"

class QWidget;

namespace zl::ui {

// Where the popups of the menu editor's add popup open: the lower left
// corner of the screen (the popup is kept on the screen).
inline constexpr QPoint kLowerLeftPopupPoint{0, 1000};

// Shows the names, numbered from 1 in enumeration order, as a popup owned by
// `owner` at `globalPos`, through the questions seam. The chosen name;
// nothing when there is no name or the popup was dismissed.
std::optional<Text> ChooseNewMenuItem(QWidget* owner, QPoint globalPos);

}  // namespace zl::ui
