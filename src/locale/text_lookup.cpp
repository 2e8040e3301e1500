#include "locale/text_lookup.h"

namespace zl {

Text LookupText(unsigned) { return Text(); }

}  // namespace zl
