#include "ctl.h"

namespace zl::ctl {

int RunReg(const Args&) { return Usage("reg: not built yet"); }

}  // namespace zl::ctl
