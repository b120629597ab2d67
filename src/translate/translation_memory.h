// What translating a page can carry from one text to the next.
//
// Tags repeat: a page closes hundreds of divs, and the names of its tags,
// with their values held out, come in a few forms, as do its inline styles.
// And the background engine translates nearly the same page on every run: a
// keystroke changes a few bytes, while the page's scripts and style blocks
// stay as they were. Every stage remembered here is a function of its text
// and the vocabulary alone, so what it made of a text before is exactly what
// it would make of it now.
#pragma once

#include "translate/prepared_vocabulary.h"

#include <cstddef>
#include <limits>
#include <unordered_map>

namespace lorvex {

// What one stage made of each text it met. It keeps what the current run
// asked for and what the run before made; endRun() forgets whatever the
// last run did not ask for, so it never holds more than two runs' worth.
class Memo {
public:
    static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

    // Texts longer than longestKey are made each time; a run remembers at
    // most mostKeys texts.
    explicit Memo(std::size_t longestKey = kUnbounded, std::size_t mostKeys = kUnbounded)
        : longestKey_(longestKey), mostKeys_(mostKeys) {}

    template <typename Make>
    Text operator()(TextView key, const Make& make) {
        if (key.size() > longestKey_) return make(key);
        if (const auto found = current_.find(key); found != current_.end()) return found->second;
        if (const auto found = previous_.find(key); found != previous_.end()) {
            return current_.insert(previous_.extract(found)).position->second;
        }
        Text made = make(key);
        if (current_.size() < mostKeys_) current_.emplace(key, made);
        return made;
    }

    void endRun() {
        previous_ = std::move(current_);
        current_.clear();
    }

private:
    using Made = std::unordered_map<Text, Text, TextHash, std::equal_to<>>;
    std::size_t longestKey_, mostKeys_;
    Made current_, previous_;
};

// The memos of the tag passes, for the short forms that repeat.
struct TagMemos {
    static constexpr std::size_t kLongestKey = 256, kMostKeys = 1 << 12;
    Memo names{kLongestKey, kMostKeys};
    Memo cleaned{kLongestKey, kMostKeys};
    Memo whole{kLongestKey, kMostKeys};      // whole tags: closing ones above all, and "br /"
    Memo styles{kLongestKey, kMostKeys};     // style attributes' values

    void endRun() {
        for (Memo* memo : {&names, &cleaned, &whole, &styles}) memo->endRun();
    }
};

// Everything one document's translations remember, for one vocabulary. The
// background engine keeps one from run to run; a translation without one
// starts from nothing. Used by one thread at a time.
struct TranslationMemory {
    explicit TranslationMemory(const PreparedVocabulary& prepared) : vocabulary(prepared) {}

    const PreparedVocabulary& vocabulary;
    TagMemos tags;
    Memo scripts;      // a page's script bodies, all together
    Memo styleBlocks;  // each style block of a page

    void endRun() {
        tags.endRun();
        scripts.endRun();
        styleBlocks.endRun();
    }
};

}  // namespace lorvex
