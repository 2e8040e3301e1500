// Wildcard patterns of the file dialog: "?" stands for any one character,
// "*" for any run of characters. Names and patterns are compared in lower
// case.
#pragma once

#include <vector>

#include "platform/text.h"

namespace zl {

// The patterns of a filter: its pieces between ";" in lower case, empty
// pieces dropped. "*.zcf;*.ZMM" gives "*.zcf" and "*.zmm".
std::vector<Text> SplitPatterns(TextView filter);

// Whether a lower-case name matches a lower-case pattern. The whole pattern
// "*.*" matches every name, also one without a dot.
bool MatchWildcard(TextView pattern, TextView name);

// Whether the name (any case) matches at least one of the patterns; with no
// patterns nothing matches.
bool MatchesAnyPattern(const std::vector<Text>& patterns, TextView name);
// The same for a name already in lower case.
bool MatchesAnyLowerPattern(const std::vector<Text>& patterns, TextView lowerName);

}  // namespace zl
