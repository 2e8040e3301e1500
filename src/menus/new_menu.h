// The platform's "New" menu: the names of the things it can create, as the
// default values of the sub-keys of HKEY_LOCAL_MACHINE
// "\Software\Microsoft\Shell\Extensions\NewMenu". The New-menu chooser of
// the menu editor's add popup and of the hardware-button chooser lists them.
#pragma once

#include <vector>

#include "platform/text.h"

namespace zl {

inline constexpr char16_t kNewMenuKey[] = u"\\Software\\Microsoft\\Shell\\Extensions\\NewMenu";
inline constexpr std::size_t kNewMenuNameCapacity = 260;  // 259 characters

// Every sub-key's default text value that is not empty, in enumeration
// order, each cut to 259 characters. A missing default value, one of
// another type, a missing key or a store that cannot be read give nothing.
std::vector<Text> NewMenuNames();

}  // namespace zl
