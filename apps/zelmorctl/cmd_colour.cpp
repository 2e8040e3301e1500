#include "ctl.h"

namespace zl::ctl {

int RunColour(const Args&) { return Usage("colour: not built yet"); }

}  // namespace zl::ctl
