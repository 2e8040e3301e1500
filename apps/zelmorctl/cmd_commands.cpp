// zelmorctl commands: the built-in command tables with their labels.
#include <iostream>

#include "ctl.h"
#include "menus/command_tables.h"

namespace zl::ctl {

int RunCommands(const Args& args) {
  auto table = args.size() == 1 ? CommandTableFromName(args[0]) : std::nullopt;
  if (!table) return Usage("commands: expected menu, button or row");
  int position = 0;
  for (const auto& entry : Commands(*table)) {
    std::cout << ++position << '\t' << ToUtf8(entry.command) << '\t' << entry.labelId << '\t'
              << ToUtf8(CommandLabel(entry)) << '\n';
  }
  return kOk;
}

}  // namespace zl::ctl
