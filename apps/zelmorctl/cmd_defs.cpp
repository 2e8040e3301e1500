// zelmorctl defs: the templates of a definitions file.
#include <iostream>

#include "ctl.h"
#include "menus/definitions.h"
#include "platform/files.h"

namespace zl::ctl {

int RunDefs(const Args& args) {
  if (args.size() != 2 || args[0] != "dump") return Usage("defs: expected dump FILE");
  auto file = InputFile(args[1]);
  // The file is read once here so that an unreadable FILE gets the cannot-read message rather than
  // the no-templates one.
  if (!file || !ReadFileBytes(*file)) return Fail(CannotRead(args[1]));
  TemplateSet templates;
  if (LoadDefinitionsHostFile(templates, *file) == 0) return Fail("no item templates in " + args[1]);
  for (const auto& t : templates) {
    std::cout << ToUtf8(t.key) << '\t' << ToUtf8(t.displayName);
    // A template's slots are printed up to its first empty keyword, at most kSlots of them.
    for (std::size_t s = 0; s < MenuItem::kSlots && !t.keywords[s].empty(); ++s) {
      std::cout << '\t' << ToUtf8(t.keywords[s]) << '\t' << ToUtf8(t.labels[s]) << '\t' << t.kinds[s];
    }
    std::cout << '\n';
  }
  return kOk;
}

}  // namespace zl::ctl
