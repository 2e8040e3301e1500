// zelmorctl notify: the reload or favourites notice to the running menu
// program, by the same delivery rule the editor uses. Prints the number of
// windows the notice was posted to.
#include <iostream>

#include "ctl.h"
#include "menus/handoff.h"
#include "platform/window_directory.h"

namespace zl::ctl {

int RunNotify(const Args& args) {
  struct Notice {
    const char* name;
    std::uint32_t message;
  };
  static constexpr Notice kNotices[] = {
      {"reload", handoff::kReloadNotice},
      {"favourites", handoff::kFavouritesNotice},
  };
  const Notice* notice = nullptr;
  for (const auto& n : kNotices) {
    if (args.size() == 1 && args[0] == n.name) notice = &n;
  }
  if (!notice) return Usage("notify: expected reload or favourites");
  const auto folder = WindowDirectory::DefaultFolder();
  auto directory = WindowDirectory::Open(folder);
  if (!directory) return Fail("window directory " + folder.string() + " is refused (not a private folder of this user)");
  std::cout << handoff::SendNotice(*directory, notice->message) << '\n';
  return kOk;
}

}  // namespace zl::ctl
