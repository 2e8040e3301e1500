// The Hardware Buttons page: one text row per hardware button of the
// device, bound to the command the platform registry assigns to it. The
// assignments live under HKEY_LOCAL_MACHINE "SOFTWARE\Microsoft\Shell\Keys",
// one subkey per button, and are written there at once.
#pragma once

#include <cstdint>
#include <vector>

#include "settings/property_page.h"

namespace zl {

inline constexpr char16_t kButtonsKey[] = u"SOFTWARE\\Microsoft\\Shell\\Keys";

struct HardwareButton {
  static constexpr std::size_t kTextCapacity = 256;     // name, commands: 255 characters
  static constexpr std::size_t kKeyNameCapacity = 260;  // 259 characters

  Text name;          // "Name"
  Text resetCommand;  // "ResetCmd"
  Text command;       // "Default"; the button's row is bound to it
  Text keyName;       // the button's subkey
};

class HardwareButtonTable {
 public:
  static constexpr std::size_t kMaxButtons = 20;

  // Reads the buttons from the registry: every subkey with a non-empty
  // "Name", in enumeration order, at most 20.
  void Read();
  std::size_t Count() const { return count_; }
  HardwareButton& operator[](std::size_t i) { return entries_[i]; }

  // Writes the entry's command as "Default" and 0 as "Flags".
  void Store(std::int32_t index);
  // Puts the reset command back: "Default" := "ResetCmd", "Flags" := 0.
  void Restore(std::int32_t index);
  // "Default" := empty, "Flags" := 9.
  void Clear(std::int32_t index);

 private:
  bool Valid(std::int32_t index) const;
  void Write(std::int32_t index, const Text& command, std::uint32_t flags);

  std::vector<HardwareButton> entries_;
  std::size_t count_ = 0;
};

// The table of the page shown; rows point into it while the page is shown.
HardwareButtonTable& HardwareButtons();

// Reads the buttons and adds one row per button; returns 0.
std::int32_t FillHardwareButtonsPage(PageRows& rows);

}  // namespace zl
