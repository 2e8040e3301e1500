/*
 * Keeps the four start-up switches in one process-wide instance and stores them, and the editor
 * language code, as dwords under the editor's key. ReadStartSwitches fills the instance, and each
 * Store function writes back the value held at that moment.
 */
#include "locale/program_settings.h"

#include "locale/registry_ops.h"

namespace zl {
namespace {

int Store(const char16_t* name, std::uint32_t value) {
  return RegSetDword(kEditorHive, kEditorKey, name, value);
}

}  // namespace

ProgramSwitches& Switches() {
  static ProgramSwitches switches;
  return switches;
}

void ReadStartSwitches() {
  ProgramSwitches& held = Switches();
  // Without keep, RegGetDword zeroes each field first, so a missing or mistyped value leaves that
  // switch 0.
  for (const auto& entry : kSwitchTable) RegGetDword(kEditorHive, kEditorKey, entry.name, held.*entry.field);
}

int StoreTwocol() { return Store(kTwocolValue, Switches().twocol); }
int StoreNotask() { return Store(kNotaskValue, Switches().notask); }
int StoreSimple() { return Store(kSimpleValue, Switches().simple); }
int StoreStartup() { return Store(kStartupValue, Switches().startup); }

std::uint32_t ReadCfglang() {
  std::uint32_t code = 0;
  RegGetDword(kEditorHive, kEditorKey, kCfglangValue, code);
  return code;
}

int StoreCfglang(std::uint32_t code) { return Store(kCfglangValue, code); }

}  // namespace zl
