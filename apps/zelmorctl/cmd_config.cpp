#include "ctl.h"

namespace zl::ctl {

int RunConfig(const Args&) { return Usage("config: not built yet"); }

}  // namespace zl::ctl
