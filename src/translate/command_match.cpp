/*
 * Finds the fragments of multi-fragment commands in order, each at its first occurrence after the
 * previous one ends, and tells whether a match must wait for one nested inside it. CommandIndex is
 * built once per table. A FragmentCache built from that index remembers, per distinct fragment,
 * the last occurrence found and the stretch known to hold none. Both completeMatch and
 * holdsInnerMatch search through findWithin, which uses the cache when it is enabled and a plain
 * bounded search otherwise.
 */
#include "translate/command_match.h"

#include "translate/character_walk.h"

#include <algorithm>
#include <unordered_map>

namespace lorvex {

namespace {

// The first occurrence of fragment `index` at or after from that lies wholly
// within the first limit bytes of w.
Pos findWithin(TextView w, const CommandTable& table, Pos index, Pos from, Pos limit, FragmentCache* cache) {
    if (cache && cache->enabled()) return cache->find(w, index, from, limit);
    const TextView fragment = table.fragments[static_cast<std::size_t>(index)];
    // Cutting the text to its first limit bytes makes any occurrence found lie wholly inside them.
    return find(w.substr(0, static_cast<std::size_t>(std::clamp<Pos>(limit, 0, len(w)))), fragment, from);
}

}  // namespace

CommandIndex::CommandIndex(const CommandTable& table) {
    std::unordered_map<TextView, std::size_t> firstCopy;
    for (const Text& fragment : table.fragments) {
        // One fragment ending on a lead byte leaves the index not well formed, and every cache
        // built from it stays off.
        wellFormed = wellFormed && endsOnCharacter(fragment);
        // try_emplace keeps the first slot given to a fragment, so fragments "（", "x", "（" get
        // copyOf 0, 1, 0.
        copyOf.push_back(firstCopy.try_emplace(fragment, firstCopy.size()).first->second);
    }
    distinctFragments = firstCopy.size();
    for (Pos entry = 0; entry < table.multiCount; ++entry)
        longestFirstFragment = std::max(longestFirstFragment, commandFragment(table, entry, 0).size());
}

FragmentCache::FragmentCache(const CommandTable& table, const CommandIndex& index)
    : table_(table), index_(index), known_(index.distinctFragments), enabled_(index.wellFormed) {}

void FragmentCache::clear() { std::fill(known_.begin(), known_.end(), Known{}); }

// In a text scanned from its start, an occurrence found within the first
// limit bytes is the first one at or after from in the whole text as well.
Pos FragmentCache::find(TextView w, Pos index, Pos from, Pos limit) {
    const TextView fragment = table_.fragments[static_cast<std::size_t>(index)];
    limit = std::clamp<Pos>(limit, 0, len(w));
    Known& known = known_[index_.copyOf[static_cast<std::size_t>(index)]];
    // A record made from an earlier or equal start still describes every start from there up to
    // its occurrence.
    if (known.from <= from) {
        // The occurrence counts only if its last byte, at + length - 1 (1-based), is within limit:
        // at 5 with length 3 needs limit 7 or more.
        if (known.at != kNotFound && known.at >= from) return known.at + len(fragment) - 1 <= limit ? known.at : kNotFound;
        // None was found within the first `to` bytes, and a limit no longer than that cannot find
        // one.
        if (known.at == kNotFound && limit <= known.to) return kNotFound;
    }
    const Pos at = lorvex::find(w.substr(0, static_cast<std::size_t>(limit)), fragment, from);
    if (at != kNotFound && at == known.at) known.from = std::min(known.from, from);  // the stretches join
    else known = {from, at, at == kNotFound ? limit : kAll};
    return at;
}

TextView commandFragment(const CommandTable& table, Pos entry, Pos k) {
    return table.fragments[static_cast<std::size_t>(table.fragmentStart[entry] + k)];
}

bool isMatchable(const CommandTable& table, Pos entry) {
    for (Pos k = 0; k < table.fragmentCount[entry]; ++k)
        if (commandFragment(table, entry, k).empty()) return false;
    return true;
}

std::optional<CommandMatch> completeMatch(TextView w, const CommandTable& table, Pos entry, Pos firstAt,
                                          Pos limit, FragmentCache* cache) {
    const Pos within = std::clamp<Pos>(limit, 0, len(w));
    CommandMatch match;
    Pos at = firstAt;
    for (Pos k = 0; k < table.fragmentCount[entry]; ++k) {
        const Pos index = table.fragmentStart[entry] + k;
        const Pos length = len(table.fragments[static_cast<std::size_t>(index)]);
        // Searching from match.end(), one past the previous fragment, keeps fragments from
        // overlapping and makes gaps as short as possible.
        if (k > 0) at = findWithin(w, table, index, match.end(), within, cache);
        // At 4 with length 2 the fragment ends at byte 5, which is allowed when within is 5.
        if (at == kNotFound || at + length - 1 > within) return std::nullopt;
        match.starts.push_back(at);
        match.lengths.push_back(length);
    }
    return match;
}

bool holdsInnerMatch(TextView w, const CommandTable& table, const CommandMatch& outer, FragmentCache* cache,
                     const std::vector<char>* absent) {
    // The inner first fragment is searched for from just past the outer first fragment.
    const Pos searchFrom = outer.begin() + outer.lengths.front();
    // The inner first fragment must end before the outer span's last byte.
    const Pos headLength = std::max<Pos>(outer.end() - 2, 0);
    for (Pos inner = 0; inner < table.multiCount; ++inner) {
        // Entries flagged absent or holding an empty fragment cannot start an inner match.
        if ((absent && (*absent)[static_cast<std::size_t>(inner)]) || !isMatchable(table, inner)) continue;
        const Pos at = findWithin(w, table, table.fragmentStart[inner], searchFrom, headLength, cache);
        if (at == kNotFound) continue;
        // The whole inner match must end no later than the outer span's last byte, end() - 1.
        if (completeMatch(w, table, inner, at, outer.end() - 1, cache)) return true;
    }
    return false;
}

}  // namespace lorvex
