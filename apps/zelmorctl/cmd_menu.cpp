// zelmorctl menu: a menu file as the menu editor lists it, and a menu file
// read and written again.
#include <iostream>

#include "ctl.h"
#include "menus/definitions.h"
#include "menus/menu_file.h"
#include "platform/files.h"

namespace zl::ctl {

namespace {

struct MenuArgs {
  std::string file;
  std::string defs;
  std::string out;
  bool hideTypes = false;
};

// Reads the words after "dump" or "save"; an error text when they are wrong.
std::string ParseMenuArgs(const Args& args, bool save, MenuArgs& parsed) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--defs" && i + 1 < args.size()) {
      parsed.defs = args[++i];
    } else if (save && a == "-o" && i + 1 < args.size()) {
      parsed.out = args[++i];
    } else if (!save && a == "--hide-types") {
      parsed.hideTypes = true;
    } else if (a.rfind("-", 0) == 0 || !parsed.file.empty()) {
      return "menu: unexpected " + a;
    } else {
      parsed.file = a;
    }
  }
  if (parsed.file.empty()) return "menu: no menu file given";
  if (parsed.defs.empty()) return "menu: --defs DEFS is required";
  if (save && parsed.out.empty()) return "menu: -o OUT is required";
  return {};
}

// Loads the definitions and the menu; an exit code other than kOk on failure.
int LoadBoth(const MenuArgs& a, MenuList& list) {
  auto defs = InputFile(a.defs);
  if (!defs || !ReadFileBytes(*defs)) return Fail("cannot read " + a.defs);
  TemplateSet templates;
  if (LoadDefinitionsHostFile(templates, *defs) == 0) return Fail("no item templates in " + a.defs);
  auto menu = InputFile(a.file);
  if (!menu || !ReadFileBytes(*menu)) return Fail("cannot read " + a.file);
  LoadMenuHostFile(list, *menu, templates);
  return kOk;
}

}  // namespace

int RunMenu(const Args& args) {
  if (args.empty() || (args[0] != "dump" && args[0] != "save")) return Usage("menu: expected dump or save");
  const bool save = args[0] == "save";
  MenuArgs a;
  if (auto error = ParseMenuArgs(args, save, a); !error.empty()) return Usage(error);
  MenuList list;
  if (int rc = LoadBoth(a, list); rc != kOk) return rc;
  if (save) {
    auto out = OutputFile(a.out);
    if (!out || !SaveMenuHostFile(list, *out)) return Fail("cannot write " + a.out);
    return kOk;
  }
  for (auto& item : list) {
    ComposeLine(item);
    std::cout << ToUtf8(ItemListText(item, a.hideTypes)) << '\t' << ToUtf8(item.line) << '\n';
  }
  return kOk;
}

}  // namespace zl::ctl
