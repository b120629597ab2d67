// The colours a text takes from its own marks: keywords, delimiter pairs and
// string literals, one style byte per text byte, in one pass over the text.
//
// The rules, in the order their marks are laid down (later marks win):
// - Everything starts in the base style.
// - Html: first the pairs of "《" "》", then the pairs of "<" ">". A pair is
//   a closing delimiter with the nearest opening one before it, the next
//   pair being looked for after that closing delimiter. For each kind of
//   pair: both delimiters in the blue style, then every keyword that starts
//   strictly inside a pair (kind 1 blue, kind 2 red, styled in full even past
//   the pair's end), then the string literals that start inside a pair (up to
//   the next quote, or to the byte before the pair's end).
// - Css and javascript: every keyword of kind 1 or 2 in blue, wherever it
//   stands, then string literals up to the next quote or the next line end
//   (its "\r" included); a quote with no later quote is a literal of its own.
// - Keywords are matched entry by entry, in list order: each entry's
//   occurrences do not overlap one another, and a later entry's mark wins
//   where two entries overlap.
// Every match stands on a character boundary of the whole text (a GBK lead
// byte pairs with the byte after it, whatever that is).
#pragma once

#include "langdata/language_data.h"
#include "text/gbk_text.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace lorvex {

inline constexpr int kLanguageHtml = 0;
inline constexpr int kLanguageCss = 1;
inline constexpr int kLanguageJs = 2;

// A keyword list prepared for finding every entry's occurrences in one walk
// over the text. Entries of kinds other than 1 and 2 colour nothing and are
// left out; so are empty words, which match nowhere in particular.
class KeywordSet {
public:
    KeywordSet() = default;
    explicit KeywordSet(const std::vector<KeywordEntry>& entries);

    struct Match {
        Pos start;       // 0-based
        std::uint32_t entry;
    };
    // Every entry's occurrences, grouped by entry in list order and in text
    // order within an entry.
    std::vector<Match> matches(TextView text) const;

    Pos wordLength(std::uint32_t entry) const { return len(words_[entry].word); }
    int kind(std::uint32_t entry) const { return words_[entry].kind; }
    // Whether every match ends before the next line: no word holds a line
    // end or ends on a lead byte that would pair with the line's "\r".
    bool staysOnItsLine() const { return staysOnItsLine_; }

private:
    void walk(TextView text, std::vector<Match>& found) const;

    std::vector<KeywordEntry> words_;
    // Words whose own character walk ends on a lone lead byte: after a match
    // the next search starts inside a character, out of step with the
    // walk, so they are searched for one by one.
    std::vector<std::uint32_t> ragged_;
    // The others, filed by their first two bytes (one-byte words by their
    // only byte), each bucket in list order.
    // A bucketed word's first eight bytes (the bytes past a shorter word's
    // end masked off), compared at once before the rest of the word.
    struct Probe {
        std::uint64_t head;
        std::uint64_t mask;
        std::uint32_t entry;
        std::uint32_t length;
    };
    std::vector<std::uint32_t> bucketStart_;  // 65536 + 256 + 1 offsets into bucketed_
    std::vector<Probe> bucketed_;
    std::bitset<256> firstByte_;
    std::bitset<65536> pairUsed_;
    bool staysOnItsLine_ = true;  // the buckets of words of two bytes or more that hold one
};

// The styles of text under the given language's rules.
std::string languageStyles(TextView text, int language, const KeywordSet& keywords);

// The styles of newText, given oldStyles, the styles of oldText, when the two
// texts share their first `start` bytes and their last `keptTail` bytes: the
// lines around the change are styled again, from a line start before it to
// one after it at which no delimiter pair or literal is open, and the rest is
// carried over. Equal to languageStyles(newText, ...). Keyword lists with a
// word that holds a line end, or ends on a lone lead byte, are styled whole.
std::string restyledAfterEdit(TextView oldText, const std::string& oldStyles, TextView newText, Pos start,
                              Pos keptTail, int language, const KeywordSet& keywords);

// Every occurrence of a non-empty word that a search from the start of the
// text finds, each search starting after the last occurrence (0-based).
std::vector<Pos> successiveOccurrences(TextView text, TextView word);

}  // namespace lorvex
