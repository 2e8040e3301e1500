// Qt menu bars built from the menu resources of the language module.
#pragma once

#include <functional>
#include <vector>

#include "locale/menu_entry.h"

class QMenuBar;

namespace zl::ui {

// Fills `bar` with the entries of a menu resource: top-level entries are the
// bar's menus, sub-menus nest, separators stay. Choosing an entry calls
// `command` with its id. False, leaving the bar empty, for an empty resource.
bool FillMenuBar(QMenuBar& bar, const std::vector<MenuEntry>& entries,
                 const std::function<void(unsigned)>& command);

}  // namespace zl::ui
