/*
 * Keeps the lists of language modules found in the program folder, one for the editor and one for
 * the menu program, plus the editor's chosen code and its list position. ScanLanguageModules fills
 * both lists. ChooseLanguageModule then reads the stored code, finds its position in the editor
 * list and loads that module. Both lists start with the Default entry of code 0, which stands for
 * the program's own texts.
 */
#include "locale/language_modules.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "locale/language_module.h"
#include "locale/language_names.h"
#include "locale/program_settings.h"
#include "platform/device.h"
#include "platform/text_ops.h"

namespace zl {
namespace {

constexpr char16_t kDefaultName[] = u"Default";
constexpr char16_t kEditorPattern[] = u"zlmcfg.exe.*.mui";
constexpr char16_t kMenuPattern[] = u"zelmor.exe.*.mui";

// Process-wide state; until the first scan each list holds only Default.
struct State {
  std::vector<LanguageEntry> editorList{{kDefaultName, 0}};
  std::vector<LanguageEntry> menuList{{kDefaultName, 0}};
  std::uint32_t editorCode = 0;
  std::int32_t editorPosition = 0;
};

State& Current() {
  static State state;
  return state;
}

// "prefix*suffix" against a name, without regard to case.
bool MatchesPattern(TextView name, TextView pattern) {
  // The patterns used here are lower case with one star, and the name is lowered, so
  // "ZLMCFG.EXE.0407.MUI" matches "zlmcfg.exe.*.mui". The length check keeps prefix and suffix
  // from overlapping.
  const std::size_t star = pattern.find(u'*');
  const Text lower = LowerText(name);
  const TextView prefix = pattern.substr(0, star);
  const TextView suffix = pattern.substr(star + 1);
  return lower.size() >= prefix.size() + suffix.size() && TextView(lower).starts_with(prefix) &&
         TextView(lower).ends_with(suffix);
}

std::vector<LanguageEntry> Scan(TextView pattern) {
  std::vector<LanguageEntry> list{{kDefaultName, 0}};
  Device& device = CurrentDevice();
  std::vector<DeviceEntry> entries = device.List(device.ProgramFolder());
  // Sorted without regard to case, so the lists come out in the same order whatever order the
  // folder listing gave.
  std::sort(entries.begin(), entries.end(),
            [](const DeviceEntry& a, const DeviceEntry& b) { return CompareNoCase(a.name, b.name) < 0; });
  for (const auto& entry : entries) {
    if (entry.folder || !MatchesPattern(entry.name, pattern)) continue;
    std::uint16_t code = 0;
    if (!ModuleCodeFromName(entry.name, code)) continue;
    // Display names are cut to 260 characters.
    list.push_back({Truncated(LanguageDisplayName(code), 260), code});
  }
  return list;
}

}  // namespace

bool ModuleCodeFromName(TextView fileName, std::uint16_t& code) {
  // Only the file name is looked at: a program folder whose path holds
  // ".exe." or ".mui" does not disturb the code.
  const Text lower = LowerText(fileName);
  const std::size_t exe = lower.find(u".exe.");
  const std::size_t mui = lower.find(u".mui");
  // Example: "zlmcfg.exe.0407.mui" has ".exe." at 6 and ".mui" at 15, so the digits are "0407",
  // read as hex 0x407. A ".mui" that ends before the digits begin is rejected.
  if (exe == Text::npos || mui == Text::npos || mui < exe + 5) return false;
  const Text digits = lower.substr(exe + 5, mui - exe - 5);
  code = static_cast<std::uint16_t>(HexFromText(digits).value_or(0) & 0xFFFF);
  return true;
}

void ScanLanguageModules() {
  State& state = Current();
  state.menuList = Scan(kMenuPattern);
  state.editorList = Scan(kEditorPattern);
}

void ChooseLanguageModule() {
  State& state = Current();
  // Resetting to Default and the program's texts first means each early return below leaves the
  // built-in texts and position 0.
  state.editorPosition = 0;
  state.editorCode = 0;
  SetLanguageModule(nullptr);
  state.editorCode = ReadCfglang();
  const auto& list = state.editorList;
  // A stored code missing from the list keeps position 0, yet its module is still loaded when the
  // file exists.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].code == state.editorCode) {
      state.editorPosition = static_cast<std::int32_t>(i);
      break;
    }
  }
  if (state.editorCode == 0) return;
  const Text path = EditorModulePath(state.editorCode);
  // Only a regular file is loaded.
  if (FileKind(path) != kFile) return;
  if (const auto host = CurrentDevice().HostPath(path)) UseLanguageModuleFile(*host);
}

const std::vector<LanguageEntry>& EditorLanguageList() { return Current().editorList; }
const std::vector<LanguageEntry>& MenuLanguageList() { return Current().menuList; }
std::uint32_t EditorLanguageCode() { return Current().editorCode; }
// Returned by reference, so the caller can set the position directly.
std::int32_t& EditorLanguagePosition() { return Current().editorPosition; }

// Only the held code and the stored setting change; the loaded module and the position stay as
// they are until ChooseLanguageModule runs again.
void StoreEditorLanguage(std::uint32_t code) {
  Current().editorCode = code;
  StoreCfglang(code);
}

Text EditorModulePath(std::uint32_t code) {
  char suffix[16];
  // The code is written as at least four lower-case hex digits: code 0x407 appends ".0407.mui" to
  // the program's own path, and the buffer fits any 32-bit code.
  std::snprintf(suffix, sizeof suffix, ".%04x.mui", static_cast<unsigned>(code));
  return CurrentDevice().ProgramPath() + FromUtf8(suffix);
}

bool UseLanguageModuleFile(const std::filesystem::path& hostFile) {
  auto module = LanguageModule::FromFile(hostFile);
  // A file that does not parse still replaces the module, falling back to the program's texts.
  if (!module) {
    SetLanguageModule(nullptr);
    return false;
  }
  SetLanguageModule(std::make_unique<LanguageModule>(std::move(*module)));
  return true;
}

}  // namespace zl
