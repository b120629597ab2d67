#include "translate/sequential_replace.h"

#include "translate/bounded_text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <queue>

namespace lorvex {
namespace {

// Whether the text's characters end exactly at its end: no lead byte is left
// without its partner.
bool endsOnBoundary(TextView text) {
    std::size_t i = 0;
    while (i < text.size()) i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == text.size();
}

}  // namespace

// Every key in one automaton (Aho-Corasick): one scan of a stretch of text
// names every entry whose key occurs in it, at any byte.
struct SequentialReplacer::KeyIndex {
    struct Node {
        std::vector<std::pair<unsigned char, int>> children;
        int fail = 0;
        int outputLink = -1;     // the nearest node down the fail chain that ends keys
        std::vector<Pos> ends;   // entries whose key ends here
    };
    std::vector<Node> nodes{1};
    std::array<int, 256> fromRoot{};
    // Nodes with many children (after a lead byte, most trailing bytes go
    // on) look their next node up in a table of their own.
    std::vector<int> tableOf;
    std::vector<std::array<int, 256>> tables;
    std::size_t longestKey = 0;

    int child(int node, unsigned char c) const {
        if (node == 0) return fromRoot[c];
        const int table = tableOf[static_cast<std::size_t>(node)];
        if (table >= 0) return tables[static_cast<std::size_t>(table)][c];
        for (const auto& [byte, next] : nodes[static_cast<std::size_t>(node)].children)
            if (byte == c) return next;
        return -1;
    }

    void add(TextView key, Pos entry) {
        int node = 0;
        for (const char ch : key) {
            const auto c = static_cast<unsigned char>(ch);
            int next = -1;
            for (const auto& [byte, n] : nodes[static_cast<std::size_t>(node)].children)
                if (byte == c) next = n;
            if (next < 0) {
                next = static_cast<int>(nodes.size());
                nodes[static_cast<std::size_t>(node)].children.emplace_back(c, next);
                nodes.emplace_back();
            }
            node = next;
        }
        nodes[static_cast<std::size_t>(node)].ends.push_back(entry);
        longestKey = std::max(longestKey, key.size());
    }

    void link() {
        for (const auto& [byte, next] : nodes[0].children) fromRoot[byte] = next;
        tableOf.assign(nodes.size(), -1);
        for (std::size_t node = 1; node < nodes.size(); ++node) {
            if (nodes[node].children.size() <= 4) continue;
            tableOf[node] = static_cast<int>(tables.size());
            tables.emplace_back().fill(-1);
            for (const auto& [byte, next] : nodes[node].children) tables.back()[byte] = next;
        }
        std::queue<int> pending;
        for (const auto& [byte, next] : nodes[0].children) pending.push(next);
        while (!pending.empty()) {
            const int node = pending.front();
            pending.pop();
            for (const auto& [byte, next] : nodes[static_cast<std::size_t>(node)].children) {
                int f = nodes[static_cast<std::size_t>(node)].fail;
                while (f != 0 && child(f, byte) < 0) f = nodes[static_cast<std::size_t>(f)].fail;
                const int target = child(f, byte);
                Node& n = nodes[static_cast<std::size_t>(next)];
                n.fail = target > 0 && target != next ? target : 0;
                const Node& failNode = nodes[static_cast<std::size_t>(n.fail)];
                n.outputLink = failNode.ends.empty() ? failNode.outputLink : n.fail;
                pending.push(next);
            }
        }
    }

    // Calls found(entry) for every key occurring in text.
    template <typename Found>
    void scan(TextView text, Found&& found) const {
        int node = 0;
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            int next = child(node, c);
            while (next < 0) {
                node = nodes[static_cast<std::size_t>(node)].fail;
                next = child(node, c);
            }
            node = next;
            const Node& here = nodes[static_cast<std::size_t>(node)];
            for (int out = here.ends.empty() ? here.outputLink : node; out > 0;
                 out = nodes[static_cast<std::size_t>(out)].outputLink)
                for (const Pos entry : nodes[static_cast<std::size_t>(out)].ends) found(entry);
        }
    }
};

SequentialReplacer::SequentialReplacer(std::vector<Replacement> entries) : entries_(std::move(entries)) {
    for (const auto& [key, value] : entries_)
        if (!endsOnBoundary(key) || !endsOnBoundary(value)) return;
    index_ = std::make_unique<KeyIndex>();
    std::fill(std::begin(isCut_), std::end(isCut_), true);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Text& key = entries_[i].first;
        if (key.empty()) continue;  // replacing the empty text changes nothing
        index_->add(key, static_cast<Pos>(i));
        for (const char ch : key)
            if (static_cast<unsigned char>(ch) < 0x80) isCut_[static_cast<unsigned char>(ch)] = false;
    }
    index_->link();
}

SequentialReplacer::~SequentialReplacer() = default;

namespace {

enum class Outcome { Unchanged, Replaced, TooLong };

// replace(piece, key, value), noting where each inserted value starts in the
// result; the piece stays as it is when the key does not occur or the result
// would be longer than maxLength.
Outcome replaceNoting(Text& piece, TextView key, TextView value, Pos maxLength, std::vector<std::size_t>& insertedAt) {
    Pos hit = find(piece, key);
    if (hit == kNotFound) return Outcome::Unchanged;
    // Counting occurrences only matters when the piece could pass maxLength
    // even with as many occurrences as fit into it.
    const Pos growth = len(value) - len(key);
    if (growth > 0 && len(piece) + (len(piece) / len(key) + 1) * growth > maxLength &&
        len(piece) + countOccurrences(piece, key) * growth > maxLength)
        return Outcome::TooLong;
    Text out;
    out.reserve(piece.size() + value.size());
    Pos copied = 1;
    for (; hit != kNotFound; hit = find(piece, key, copied)) {
        out.append(piece, static_cast<std::size_t>(copied - 1), static_cast<std::size_t>(hit - copied));
        insertedAt.push_back(out.size());
        out += value;
        copied = hit + len(key);
    }
    if (copied <= len(piece)) out.append(piece, static_cast<std::size_t>(copied - 1));
    piece = std::move(out);
    return Outcome::Replaced;
}

}  // namespace

Text SequentialReplacer::oneByOne(TextView text, Pos maxLength) const {
    Text result(text);
    for (const auto& [key, value] : entries_) {
        std::optional<Text> replaced = replaceWithin(result, key, value, maxLength);
        if (!replaced) break;
        result = std::move(*replaced);
    }
    return result;
}

SequentialReplacer::Attempt SequentialReplacer::piecewise(TextView text, Pos count, Pos maxLength, Pos cap,
                                                         bool countGrowth) const {
    Attempt result;
    if (countGrowth) result.growth.assign(static_cast<std::size_t>(count), 0);
    result.text.reserve(text.size());
    std::vector<Pos> pending;  // a min-heap of the entries still to apply to the piece; few at a time
    std::vector<std::size_t> insertedAt;
    const std::size_t reach = index_->longestKey;
    Text piece;

    // Later entries whose key occurs in the stretch go into the queue.
    const auto collect = [&](TextView stretch, Pos after) {
        index_->scan(stretch, [&](Pos entry) {
            if (entry > after && entry < count && std::find(pending.begin(), pending.end(), entry) == pending.end()) {
                pending.push_back(entry);
                std::push_heap(pending.begin(), pending.end(), std::greater<>());
            }
        });
    };
    // A new match overlaps or touches inserted text: the stretches around
    // the insertions are searched, joined where they meet.
    const auto collectAround = [&](Pos entry, std::size_t inserted) {
        std::size_t from = 0, to = 0;
        bool open = false;
        for (const std::size_t at : insertedAt) {
            const std::size_t start = at > reach ? at - reach : 0;
            const std::size_t end = std::min(piece.size(), at + inserted + reach);
            if (open && start > to) collect(TextView(piece).substr(from, to - from), entry);
            if (!open || start > to) from = start;
            to = open ? std::max(to, end) : end;
            open = true;
        }
        collect(TextView(piece).substr(from, to - from), entry);
    };
    // False when the attempt ends here.
    const auto translatePiece = [&](TextView original) {
        collect(original, -1);
        piece.assign(original);
        while (!pending.empty()) {
            std::pop_heap(pending.begin(), pending.end(), std::greater<>());
            const Pos entry = pending.back();
            pending.pop_back();
            const auto& [key, value] = entries_[static_cast<std::size_t>(entry)];
            insertedAt.clear();
            const Pos before = len(piece);
            const Outcome outcome = replaceNoting(piece, key, value, maxLength, insertedAt);
            if (outcome == Outcome::TooLong) result.abortedAt = entry;
            result.overCap = len(result.text) + len(piece) > cap;
            if (outcome == Outcome::TooLong || result.overCap) return false;
            if (outcome == Outcome::Unchanged) continue;
            if (countGrowth) result.growth[static_cast<std::size_t>(entry)] += len(piece) - before;
            collectAround(entry, value.size());
        }
        result.text += piece;
        return true;
    };

    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80 && isCut_[byte]) {
            if (i > start && !translatePiece(text.substr(start, i - start))) return result;
            result.text += static_cast<char>(byte);
            start = ++i;
        } else {
            i += isLeadByte(byte) ? 2 : 1;
        }
    }
    if (start < text.size()) translatePiece(text.substr(start));
    return result;
}

Text SequentialReplacer::apply(TextView text) const {
    if (!index_) return oneByOne(text, kAll);
    return piecewise(text, static_cast<Pos>(entries_.size()), kAll, kAll, false).text;
}

Text SequentialReplacer::applyWithin(TextView text, Pos maxLength) const {
    if (!index_) return oneByOne(text, maxLength);
    // Pieces at their own stages may add up to more than the text ever holds
    // at one stage; past this the entries go one by one.
    const Pos cap = 4 * std::max(len(text), maxLength) + (1 << 16);
    Pos count = static_cast<Pos>(entries_.size());
    for (;;) {
        Attempt attempt = piecewise(text, count, maxLength, cap, true);
        if (attempt.overCap) return oneByOne(text, maxLength);
        if (attempt.abortedAt != kNotFound) {
            count = attempt.abortedAt;  // one by one, the entries would stop there or before
            continue;
        }
        // The first entry that would take the whole text past maxLength.
        Pos length = len(text), stop = kNotFound;
        for (Pos i = 0; i < count && stop == kNotFound; ++i) {
            const auto& [key, value] = entries_[static_cast<std::size_t>(i)];
            const Pos added = attempt.growth[static_cast<std::size_t>(i)];
            if (len(value) > len(key) && length + added > maxLength) stop = i;
            length += added;
        }
        if (stop == kNotFound) return std::move(attempt.text);
        count = stop;
    }
}

std::shared_ptr<const SequentialReplacer> replacerFor(std::vector<Replacement> entries) {
    // A handful of lists are in use at a time (three dictionaries, their
    // quoted and unquoted parts, term tables, single commands).
    constexpr std::size_t kKept = 24;
    thread_local std::vector<std::shared_ptr<const SequentialReplacer>> kept;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i]->entries() != entries) continue;
        std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i), kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return kept.front();
    }
    if (kept.size() == kKept) kept.pop_back();
    kept.insert(kept.begin(), std::make_shared<const SequentialReplacer>(std::move(entries)));
    return kept.front();
}

}  // namespace lorvex
