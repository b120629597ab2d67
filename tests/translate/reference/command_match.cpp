/*
 * Matches multi-fragment commands the plain way for comparison: an entry's fragments sit in one
 * flat list, located by fragmentStart and fragmentCount. Positions are 1-based, with kNotFound for
 * no match. completeMatch places the first fragment at a given position and finds each later one
 * after the previous match. holdsInnerMatch uses it to ask whether any of the first multiCount
 * entries matches wholly inside an outer match.
 */
#include "translate/reference/reference.h"

#include <algorithm>

namespace lorvex::reference {

TextView commandFragment(const CommandTable& table, Pos entry, Pos k) {
    return table.fragments[static_cast<std::size_t>(table.fragmentStart[entry] + k)];
}

bool isMatchable(const CommandTable& table, Pos entry) {
    for (Pos k = 0; k < table.fragmentCount[entry]; ++k)
        if (reference::commandFragment(table, entry, k).empty()) return false;
    return true;
}

std::optional<CommandMatch> completeMatch(TextView w, const CommandTable& table, Pos entry, Pos firstAt,
                                          Pos limit) {
    // The limit is clamped to 0..len(w); a limit of 0 or less gives an empty view, so any later
    // fragment search fails.
    const TextView within = w.substr(0, static_cast<std::size_t>(std::clamp<Pos>(limit, 0, len(w))));
    CommandMatch match;
    Pos at = firstAt;
    for (Pos k = 0; k < table.fragmentCount[entry]; ++k) {
        const TextView fragment = reference::commandFragment(table, entry, k);
        if (k > 0) at = find(within, fragment, match.end());
        // The first fragment is placed at firstAt as given, so this bound is what keeps it inside
        // the view. With len(within) = 10 and at = 8, a 3-byte fragment ends at byte 10 and
        // passes, while a 4-byte one would end at 11 and fail.
        if (at == kNotFound || at + len(fragment) - 1 > len(within)) return std::nullopt;
        match.starts.push_back(at);
        match.lengths.push_back(len(fragment));
    }
    return match;
}

bool holdsInnerMatch(TextView w, const CommandTable& table, const CommandMatch& outer) {
    const Pos searchFrom = outer.begin() + outer.lengths.front();
    for (Pos inner = 0; inner < table.multiCount; ++inner) {
        if (!reference::isMatchable(table, inner)) continue;
        // The inner first fragment must end before the outer span's last byte.
        const TextView head = w.substr(0, static_cast<std::size_t>(std::max<Pos>(outer.end() - 2, 0)));
        const Pos at = find(head, reference::commandFragment(table, inner, 0), searchFrom);
        if (at == kNotFound) continue;
        // Passing outer.end() - 1 as the limit keeps the whole inner match before the outer span's
        // last byte.
        if (reference::completeMatch(w, table, inner, at, outer.end() - 1)) return true;
    }
    return false;
}

}  // namespace lorvex::reference
