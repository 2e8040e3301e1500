// The autostart shortcut: "zelmor.lnk" in the device's startup folder starts
// the menu program after a soft reset while the `startup` switch is on.
#pragma once

#include "platform/text.h"

namespace zl {

inline constexpr char16_t kAutostartShortcutName[] = u"zelmor.lnk";
// The shortcut's whole content: count, "#", command line; no line end.
inline constexpr char16_t kAutostartShortcutText[] = u"1#\\windows\\zururade.exe #STARTUP";

// Device path of the shortcut.
Text AutostartShortcutPath();

// Rebuilds the shortcut from the held `startup` switch: deletes it, writes
// it again when the switch is on (creating the startup folder if missing),
// then stores the switch. Returns the store's result code; a shortcut that
// cannot be written does not keep the switch from being stored.
int ApplyAutostart();

}  // namespace zl
