/*
 * Splits file-dialog filters into lower-case patterns and matches names against them with "?" and
 * "*", going back to the last star on a mismatch.
 */
#include "dialogs/wildcard.h"

#include "platform/text_ops.h"

namespace zl {

std::vector<Text> SplitPatterns(TextView filter) {
  std::vector<Text> patterns;
  std::size_t start = 0;
  // "<=" lets the piece after the last ";" be taken. Example: "a;;b" gives "a", skips the empty
  // middle piece and gives "b"; an empty filter gives no patterns.
  while (start <= filter.size()) {
    std::size_t end = filter.find(u';', start);
    if (end == TextView::npos) end = filter.size();
    if (end > start) patterns.push_back(LowerText(filter.substr(start, end - start)));
    start = end + 1;
  }
  return patterns;
}

bool MatchWildcard(TextView pattern, TextView name) {
  if (pattern == u"*.*") pattern = u"*";
  // The usual "*.ext": the name's end alone decides.
  if (pattern.size() > 1 && pattern[0] == u'*' &&
      pattern.find_first_of(u"*?", 1) == TextView::npos) {
    return name.size() >= pattern.size() - 1 &&
           name.substr(name.size() - (pattern.size() - 1)) == pattern.substr(1);
  }
  std::size_t p = 0, n = 0;
  // Where to resume after the last "*": the pattern position behind it and
  // the next name position to try.
  std::size_t starPattern = TextView::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      // Remembers where to retry: after a mismatch the star absorbs one more name character.
      starPattern = ++p;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (starPattern != TextView::npos) {
      // Example: for "a*c" against "abc" the star first matches nothing, "c" fails on "b", so the
      // star takes "b" and "c" then matches.
      p = starPattern;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

bool MatchesAnyPattern(const std::vector<Text>& patterns, TextView name) {
  // The name is lowered once for all the patterns.
  return !patterns.empty() && MatchesAnyLowerPattern(patterns, LowerText(name));
}

bool MatchesAnyLowerPattern(const std::vector<Text>& patterns, TextView lowerName) {
  for (const auto& pattern : patterns) {
    if (MatchWildcard(pattern, lowerName)) return true;
  }
  return false;
}

}  // namespace zl
