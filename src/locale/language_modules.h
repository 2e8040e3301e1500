// Finding the language modules of the editor and of the menu program,
// the two language choice lists, and choosing the editor's own module.
//
// Editor modules are "zlmcfg.exe.<code>.mui" and menu-program modules
// "zelmor.exe.<code>.mui" in the program folder, <code> being four
// hexadecimal digits of a 16-bit language code. File names are matched
// without regard to case. The platform's search order is not defined; the
// lists follow the file names sorted without regard to case, so that they
// are the same on every start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/text.h"

namespace zl {

struct LanguageEntry {
  Text name;
  std::uint16_t code = 0;
  bool operator==(const LanguageEntry&) const = default;
};

// Builds both lists from the program folder of the current device: each
// starts with ("Default", 0), then one entry per module file. Called once
// at start-up.
void ScanLanguageModules();

// Reads `cfglang` into the editor language code, finds its position in the
// editor list and loads the module "<program path>.%04x.mui" when the code
// is not 0 and that file exists; otherwise (and when the file cannot be
// read) the program's own texts serve. Called once at start-up, after
// ScanLanguageModules.
void ChooseLanguageModule();

const std::vector<LanguageEntry>& EditorLanguageList();
const std::vector<LanguageEntry>& MenuLanguageList();

// The editor language code as read from `cfglang` (0 when missing).
std::uint32_t EditorLanguageCode();
// Position of the editor language code in the editor list, 0 when it is
// not there. A reference, so that a settings row can be bound to it.
std::int32_t& EditorLanguagePosition();
// A new editor language: the code is held and stored as `cfglang`. Texts
// change at the next start; help and the definitions file follow at once.
void StoreEditorLanguage(std::uint32_t code);

// Device path of the editor module for `code`: "<program path>.%04x.mui".
Text EditorModulePath(std::uint32_t code);

// Makes a module file on the host the language module (for zelmorctl).
// False, with the program's own texts in use, when it cannot be read.
bool UseLanguageModuleFile(const std::filesystem::path& hostFile);

// The code of a module file name (for example "ZLMCFG.EXE.0409.MUI" gives
// 0x0409, ".xyz." gives 0); false when the name has no ".exe." followed by
// ".mui".
bool ModuleCodeFromName(TextView fileName, std::uint16_t& code);

}  // namespace zl
