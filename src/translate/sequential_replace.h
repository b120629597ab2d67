// A list of replacements applied one after another, each to the whole text
// (text = replace(text, key, value) for every entry in order), without one
// pass over the whole text per entry.
//
// The text is cut at the one-byte characters that no key contains: no match
// can span such a character and no replacement removes it, so every piece
// goes through the entries on its own. In a piece only the entries whose key
// occurs in it are applied; after an entry has inserted text, only the bytes
// around the insertions are searched again for the keys of later entries,
// since a new match must overlap or touch inserted text. Keys and values that
// end in a lone lead byte would shift the character boundaries of the text
// that follows them; with such an entry the entries run one by one.
#pragma once

#include "text/gbk_text.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lorvex {

using Replacement = std::pair<Text, Text>;  // key, value

class SequentialReplacer {
public:
    explicit SequentialReplacer(std::vector<Replacement> entries);
    ~SequentialReplacer();
    SequentialReplacer(const SequentialReplacer&) = delete;
    SequentialReplacer& operator=(const SequentialReplacer&) = delete;

    Text apply(TextView text) const;
    // apply, or nothing when no key can occur in text: the text then stays
    // as it is, and the caller reads it where it is instead of a copy.
    std::optional<Text> applyIfAny(TextView text) const;
    // As the entries one by one with replaceWithin: they apply in order until
    // one would make the text longer than maxLength; that one and those after
    // it do not apply.
    Text applyWithin(TextView text, Pos maxLength) const;
    // Per entry, whether its key stands in text on a character boundary,
    // found in one walk over it.
    std::vector<char> keysIn(TextView text) const;

private:
    struct KeyIndex;
    struct Attempt {
        Text text;
        std::vector<Pos> growth;     // bytes each entry added to the whole text (when counted)
        Pos abortedAt = kNotFound;   // the entry that would take one piece past maxLength
        bool overCap = false;        // the pieces grew past the cap
    };
    // The first count entries, piece by piece; the text of an attempt that
    // was aborted or went over the cap is no result.
    Attempt piecewise(TextView text, Pos count, Pos maxLength, Pos cap, bool countGrowth) const;
    Text oneByOne(TextView text, Pos maxLength) const;
    // One walk over the characters of text: found(entry) for every key that
    // starts at one, cut(offset) at every cut, which returns false to end the
    // walk there (and the walk then false).
    template <typename Found, typename Cut>
    bool walkKeys(TextView text, Found&& found, Cut&& cut) const;

    // Whether no key can occur in text, told by one search for the
    // characters that start keys, when they are few.
    bool holdsNoKey(TextView text) const;

    std::vector<Replacement> entries_;
    bool anyKey_ = false;           // whether any entry has a key to look for
    std::vector<Text> firstCharacters_;  // the characters keys start with; empty when many
    bool keyStartsAscii_ = false;   // whether one starts with a one-byte character
    std::unique_ptr<KeyIndex> index_;  // null: entries one by one
    bool isCut_[128] = {};
    // Where a match of a later key can start after an entry's insertion at
    // `at`: from `before` - 1 bytes before it up to it, and at `at` plus each
    // offset in `inside`.
    struct SearchAfter {
        std::size_t before = 0;
        std::vector<std::size_t> inside;
    };
    void planSearchesAfterInsertions();
    std::vector<SearchAfter> searchAfter_;
};

}  // namespace lorvex
