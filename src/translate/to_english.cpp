#include "translate/to_english.h"

#include "text/gbk_literals.h"
#include "translate/bounded_text.h"
#include "translate/character_walk.h"
#include "translate/template_fill.h"

namespace lorvex {
namespace {

struct RewriteBudget {
    Pos maxLength;
    Pos substitutionsLeft;
    bool exhausted = false;
};

// The working text during one entry's sweep. The sweep never looks back
// before a substitution it has made, so the bytes before it are final and go
// to `done`; the rest stands at the end of `buffer`, and a substitution writes
// its English into the room just before the rest instead of moving the rest.
class SweepText {
public:
    explicit SweepText(Text& w) : buffer_(std::move(w)) {}

    // The text from the first byte that is not final; positions in the sweep
    // are positions in this view.
    TextView rest() const { return TextView(buffer_).substr(restStart_); }
    // The last bytes before the rest, at most n.
    TextView before(std::size_t n) const { return TextView(done_).substr(done_.size() - std::min(n, done_.size())); }
    Pos length() const { return len(done_) + len(rest()); }

    // Replaces rest()'s bytes from..end - 1 by english, which then starts
    // the rest.
    void substitute(Pos from, Pos end, TextView english) {
        if (done_.empty()) done_.reserve(buffer_.size() - restStart_ + english.size());
        done_.append(buffer_, restStart_, static_cast<std::size_t>(from - 1));
        const std::size_t tail = restStart_ + static_cast<std::size_t>(end - 1);
        if (english.size() > tail) {
            // No room: the rest moves to a new buffer with room for as much again.
            const std::size_t room = english.size() + (buffer_.size() - tail);
            Text moved(room, '\0');
            moved.append(buffer_, tail);
            buffer_ = std::move(moved);
            restStart_ = room;
        } else {
            restStart_ = tail;
        }
        restStart_ -= english.size();
        buffer_.replace(restStart_, english.size(), english);
    }

    void finish(Text& w) {
        if (restStart_ == 0 && done_.empty()) {
            w = std::move(buffer_);
            return;
        }
        done_.append(buffer_, restStart_);
        w = std::move(done_);
    }

private:
    Text done_;
    Text buffer_;
    std::size_t restStart_ = 0;
};

// The English for a match of entry in w: the gaps substituted and put into
// the template; nothing (and the budget exhausted) when a bound would be
// passed.
std::optional<Text> englishFor(TextView w, Pos wholeLength, const CommandTable& table, Pos entry,
                               const CommandMatch& match, RewriteBudget& budget) {
    TextList gaps = cutGaps(w, match);
    const Pos room = budget.maxLength - (wholeLength - (match.end() - match.begin()));
    std::optional<Text> english;
    if (budget.substitutionsLeft > 0 && applyGapSubstitutions(gaps, table, entry, room))
        english = fillTemplate(table.multiEnglish[entry], gaps, room);
    if (english) --budget.substitutionsLeft;
    else budget.exhausted = true;
    return english;
}

// Entries whose first fragment stands nowhere in the text: their sweeps
// would find nothing. An entry goes in when its sweep finds no first
// fragment, and comes out when a substitution writes English near which its
// first fragment stands, since only there can a new one appear (as long as
// the English ends on a character boundary and so leaves the boundaries of
// the text after it as they were).
class AbsentEntries {
public:
    AbsentEntries(const CommandTable& table, const CommandIndex& index)
        : table_(table), absent_(static_cast<std::size_t>(table.multiCount)), reach_(index.longestFirstFragment) {}
    bool absent(Pos entry) const { return absent_[static_cast<std::size_t>(entry)] != 0; }
    const std::vector<char>& flags() const { return absent_; }
    void markAbsent(Pos entry) { absent_[static_cast<std::size_t>(entry)] = 1; }

    // Before the first sweep: the entries whose first fragment stands
    // nowhere in w, found in one walk over it, where each sweep would search
    // the whole text for its own.
    void markAbsentIn(TextView w, const SequentialReplacer& firstFragments) {
        if (table_.multiCount == 0) return;
        const std::vector<char> present = firstFragments.keysIn(w);
        for (Pos entry = 0; entry < table_.multiCount; ++entry)
            if (!present[static_cast<std::size_t>(entry)]) markAbsent(entry);
    }

    // After English of `inserted` bytes has become the start of the rest.
    void noteSubstitution(const SweepText& text, std::size_t inserted) {
        const TextView rest = text.rest();
        if (!onCharacterBoundary(rest, inserted)) {
            std::fill(absent_.begin(), absent_.end(), 0);
            return;
        }
        const Text near = concat(text.before(reach_), rest.substr(0, inserted + reach_));
        for (Pos entry = 0; entry < table_.multiCount; ++entry)
            if (absent(entry) && near.find(commandFragment(table_, entry, 0)) != Text::npos)
                absent_[static_cast<std::size_t>(entry)] = 0;
    }

private:
    const CommandTable& table_;
    std::vector<char> absent_;
    std::size_t reach_;
};

// One sweep of one entry over every occurrence of its first fragment.
// `cacheFits` says whether the cache was filled against this very text (no
// substitution since), so that commands sharing a fragment share its search;
// the sweep leaves it saying so for the next one.
bool sweepEntry(Text& whole, const CommandTable& table, Pos entry, RewriteBudget& budget, FragmentCache& cache,
                AbsentEntries& absent, bool& cacheFits) {
    if (!isMatchable(table, entry) || absent.absent(entry)) return false;
    const TextView first = commandFragment(table, entry, 0);
    SweepText text(whole);
    if (!cacheFits) cache.clear();
    cache.setEnabled(true);
    const auto nextFirst = [&](TextView w, Pos from) {
        return cache.enabled() ? cache.find(w, table.fragmentStart[entry], from, len(w)) : find(w, first, from);
    };
    bool substituted = false;
    Pos s = nextFirst(text.rest(), 1);
    if (s == kNotFound) absent.markAbsent(entry);
    for (; s != kNotFound; s = nextFirst(text.rest(), s + len(first))) {
        const TextView w = text.rest();
        const std::optional<CommandMatch> match = completeMatch(w, table, entry, s, len(w), &cache);
        if (!match) break;  // no later occurrence can complete either
        if (holdsInnerMatch(w, table, *match, &cache, &absent.flags())) continue;
        const std::optional<Text> english = englishFor(w, text.length(), table, entry, *match, budget);
        if (!english) break;
        text.substitute(match->begin(), match->end(), *english);
        absent.noteSubstitution(text, english->size());
        s = 1;  // the English now starts the rest
        substituted = true;
        // The next search may start inside the English, off a character
        // boundary; what was found before stands elsewhere now.
        cache.clear();
        if (!onCharacterBoundary(text.rest(), first.size())) cache.setEnabled(false);
    }
    text.finish(whole);
    cacheFits = !substituted;
    return substituted;
}

// The rule: take the first comment, remove every copy of its text, and
// search again from the start. Done so, each comment costs a pass over the
// whole text.
void stripCommentsOneByOne(Text& w) {
    for (Pos a = find(w, gbk::kCommentStart); a != kNotFound; a = find(w, gbk::kCommentStart)) {
        const Pos b = find(w, gbk::kCommentEnd, a + len(gbk::kCommentStart));
        if (b == kNotFound) return;
        w = replace(w, mid(w, a, b + len(gbk::kCommentEnd) - a));
    }
}

// Whether the bytes of `before` and `after` put together hold s across the
// join.
bool joinHolds(TextView before, TextView after, TextView s) {
    for (std::size_t k = 1; k < s.size(); ++k)
        if (before.ends_with(s.substr(0, k)) && after.starts_with(s.substr(k))) return true;
    return false;
}

// The same in one pass, comment after comment. While no comment holds a
// second start marker and no removal joins the text around it into a start
// marker, the copies of a comment are exactly the later comments with the
// same text, so removing each comment where it stands gives what the rule
// gives; otherwise (false) nothing has been changed.
bool stripCommentsInOnePass(Text& w) {
    const TextView start = gbk::kCommentStart, end = gbk::kCommentEnd;
    Text kept;
    Pos copied = 1;  // w before this is decided: in kept, or removed
    for (Pos a = find(w, start); a != kNotFound; a = find(w, start, copied)) {
        const Pos b = find(w, end, a + len(start));
        if (b == kNotFound) break;
        const Pos after = b + len(end);
        const Pos inner = find(w, start, a + len(start));
        if (inner != kNotFound && inner < after) return false;
        kept.append(w, static_cast<std::size_t>(copied - 1), static_cast<std::size_t>(a - copied));
        if (joinHolds(kept, TextView(w).substr(static_cast<std::size_t>(after - 1)), start)) return false;
        copied = after;
    }
    if (copied == 1) return true;
    kept.append(w, static_cast<std::size_t>(copied - 1));
    w = std::move(kept);
    return true;
}

}  // namespace

void stripChineseComments(Text& w) {
    if (!stripCommentsInOnePass(w)) stripCommentsOneByOne(w);
}

void rewriteWithTable(Text& w, const PreparedCommandTable& prepared, Pos maxLength) {
    const CommandTable& table = prepared.table;
    RewriteBudget budget{maxLength, len(w) + kSubstitutionAllowance};
    FragmentCache cache(table, prepared.index);
    AbsentEntries absent(table, prepared.index);
    absent.markAbsentIn(w, prepared.firstFragments);
    bool cacheFits = false;
    for (int sweep = 0; sweep < kMaxSweeps && !budget.exhausted; ++sweep) {
        bool substituted = false;
        for (Pos entry = 0; entry < table.multiCount && !budget.exhausted; ++entry)
            substituted = sweepEntry(w, table, entry, budget, cache, absent, cacheFits) || substituted;
        if (!substituted) break;
    }
    w = prepared.singles.applyWithin(w, budget.maxLength);
}

Text translateToEnglish(TextView input, const PreparedVocabulary& vocabulary) {
    Text w = toFullWidth(input);
    stripChineseComments(w);
    // One bound for all three tables, so that growth does not compound.
    const Pos maxLength = rewriteLengthBound(len(w));
    rewriteWithTable(w, vocabulary.commandTableA, maxLength);
    rewriteWithTable(w, vocabulary.commandTableB, maxLength);
    rewriteWithTable(w, vocabulary.commandTableC, maxLength);
    return toHalfWidth(w);
}

}  // namespace lorvex
