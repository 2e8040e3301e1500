// The editor's own settings in the registry: the four switches read at
// start-up and held for the whole run, and the editor language code.
#pragma once

#include <cstdint>

#include "platform/registry_store.h"

namespace zl {

// The editor's key, HKEY_CURRENT_USER\SOFTWARE\qv\Zelmor.
inline constexpr Hive kEditorHive = Hive::CurrentUser;
inline constexpr char16_t kEditorKey[] = u"SOFTWARE\\qv\\Zelmor";

// Value names in the editor's key.
inline constexpr char16_t kTwocolValue[] = u"twocol";    // menu editor shows the full line
inline constexpr char16_t kStartupValue[] = u"startup";  // autostart after a soft reset
inline constexpr char16_t kNotaskValue[] = u"notask";    // settings open without the start choice
inline constexpr char16_t kSimpleValue[] = u"simple";    // file dialog instead of the shortcut chooser
inline constexpr char16_t kCfglangValue[] = u"cfglang";  // editor language code

// The switches, held for the whole run; a missing value reads as 0.
struct ProgramSwitches {
  std::uint32_t twocol = 0;
  std::uint32_t startup = 0;
  std::uint32_t notask = 0;
  std::uint32_t simple = 0;
};

// Each switch with its value name, in the order start-up reads them.
struct SwitchEntry {
  const char16_t* name;
  std::uint32_t ProgramSwitches::*field;
};
inline constexpr SwitchEntry kSwitchTable[] = {
    {kTwocolValue, &ProgramSwitches::twocol},
    {kStartupValue, &ProgramSwitches::startup},
    {kNotaskValue, &ProgramSwitches::notask},
    {kSimpleValue, &ProgramSwitches::simple},
};

ProgramSwitches& Switches();

// Start-up: reads the four switches in table order.
void ReadStartSwitches();

// Store operations of the settings rows: the held switch under its name.
// Each returns the setter's result code (0 success). `startup` is stored by
// ApplyAutostart (locale/autostart.h), which also rebuilds the shortcut.
int StoreTwocol();
int StoreNotask();
int StoreSimple();
int StoreStartup();

// The editor language code: 0 when missing.
std::uint32_t ReadCfglang();
int StoreCfglang(std::uint32_t code);

}  // namespace zl
