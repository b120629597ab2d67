/*
 * Predicts a replacement's length from its occurrence count before building the result.
 */
#include "translate/bounded_text.h"

namespace lorvex {

Pos countOccurrences(TextView t, TextView s) {
    if (s.empty()) return 0;
    Pos count = 0;
    for (Pos at = find(t, s); at != kNotFound; at = find(t, s, at + len(s))) ++count;
    return count;
}

std::optional<Text> replaceWithin(TextView t, TextView s, TextView r, Pos maxLength) {
    const Pos growth = len(r) - len(s);
    // Example: 10 bytes, 3 occurrences, growth 2 gives 16, which is refused when maxLength is 15.
    if (growth > 0 && len(t) + countOccurrences(t, s) * growth > maxLength) return std::nullopt;
    return replace(t, s, r);
}

}  // namespace lorvex
