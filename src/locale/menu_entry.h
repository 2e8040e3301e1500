// One entry of a menu bar: a command, a separator or a sub-menu.
#pragma once

#include <vector>

#include "platform/text.h"

namespace zl {

struct MenuEntry {
  unsigned id = 0;  // command id; 0 for separators and sub-menus
  Text text;
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  std::vector<MenuEntry> children;  // the entries of a sub-menu

  bool operator==(const MenuEntry&) const = default;
};

}  // namespace zl
