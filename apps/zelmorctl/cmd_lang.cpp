// lang list: both language lists of the device, one entry a line.
#include <cstdio>
#include <iostream>

#include "ctl.h"
#include "locale/language_modules.h"

namespace zl::ctl {
namespace {

void Print(const char* kind, const std::vector<LanguageEntry>& list) {
  for (const auto& entry : list) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(entry.code));
    std::cout << kind << '\t' << code << '\t' << ToUtf8(entry.name) << '\n';
  }
}

}  // namespace

int RunLang(const Args& args) {
  if (args.size() != 1 || args[0] != "list") return Usage("lang: expected lang list");
  ScanLanguageModules();
  Print("editor", EditorLanguageList());
  Print("menu", MenuLanguageList());
  return kOk;
}

}  // namespace zl::ctl
