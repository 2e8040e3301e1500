// text ID [--module FILE]: the text of a string-table id, from the given
// language module with the built-in fallback, or from the built-in table.
#include <charconv>
#include <iostream>

#include "ctl.h"
#include "locale/language_modules.h"
#include "locale/text_lookup.h"

namespace zl::ctl {

int RunText(const Args& args) {
  std::optional<std::string> idArg;
  std::optional<std::string> module;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--module") {
      if (i + 1 >= args.size()) return Usage("text: --module needs a FILE");
      module = args[++i];
    } else if (!idArg) {
      idArg = args[i];
    } else {
      return Usage("text: unexpected argument " + args[i]);
    }
  }
  if (!idArg) return Usage("text: expected text ID [--module FILE]");
  unsigned id = 0;
  const char* end = idArg->data() + idArg->size();
  const auto [stop, error] = std::from_chars(idArg->data(), end, id);
  if (error != std::errc() || stop != end || id > 0xFFFF) {
    return Usage("text: ID must be a number from 0 to 65535: " + *idArg);
  }
  if (module) {
    const auto file = InputFile(*module);
    if (!file || !UseLanguageModuleFile(*file)) return Fail("cannot read " + *module + " as a language module");
  }
  std::cout << ToUtf8(LookupText(id)) << '\n';
  return kOk;
}

}  // namespace zl::ctl
