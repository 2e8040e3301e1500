#include "ctl.h"

namespace zl::ctl {

int RunText(const Args&) { return Usage("text: not built yet"); }

}  // namespace zl::ctl
