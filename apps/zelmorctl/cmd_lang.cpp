#include "ctl.h"

namespace zl::ctl {

int RunLang(const Args&) { return Usage("lang: not built yet"); }

}  // namespace zl::ctl
