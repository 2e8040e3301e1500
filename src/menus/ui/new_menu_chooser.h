// The New-menu chooser: a popup of the names of the platform's "New" menu
// (menus/new_menu.h). The hardware-button chooser opens it at its row's
// "..." button, the menu editor's add popup where the add popup opened;
// each caller says where.
#pragma once

#include <QPoint>
#include <optional>

#include "platform/text.h"

class QWidget;

namespace zl::ui {

// Shows the names, numbered from 1 in enumeration order, as a popup owned by
// `owner` at `globalPos`, through the questions seam. The chosen name;
// nothing when there is no name or the popup was dismissed.
std::optional<Text> ChooseNewMenuItem(QWidget* owner, QPoint globalPos);

}  // namespace zl::ui
