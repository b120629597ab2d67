// Tree files written record by record, and the loading rules written plainly
// (records one by one, levels by recursion) as the oracle that the loader is
// compared with.
#pragma once

#include "text/gbk_text.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lorvex::testing {

inline void appendLittleEndian(Text& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// One record: caption, NUL, image, selected image, item data, flags, depth.
inline Text treeRecord(TextView caption, std::int32_t depth, std::int32_t flags = 0, std::int32_t image = 0,
                       std::int32_t selectedImage = 0, std::int32_t itemData = 0) {
    Text out(caption);
    out += '\0';
    for (std::int32_t field : {image, selectedImage, itemData, flags, depth}) appendLittleEndian(out, field);
    return out;
}

// Records captioned "0", "1", ... with the given depths.
inline Text treeOfDepths(const std::vector<std::int32_t>& depths) {
    Text out;
    for (std::size_t i = 0; i < depths.size(); ++i)
        out += treeRecord(toDecimalText(static_cast<std::int64_t>(i)), depths[i]);
    return out;
}

struct ReferenceItem {
    Text caption;
    std::int32_t depth;
    Pos parent;
};

inline std::vector<ReferenceItem> referenceTree(TextView bytes) {
    struct Record {
        Text caption;
        std::int32_t depth;
    };
    std::vector<Record> records;
    for (std::size_t at = 0;;) {
        const std::size_t nul = bytes.find('\0', at);
        if (nul == TextView::npos || nul + 21 > bytes.size()) break;
        std::uint32_t depth = 0;
        for (std::size_t i = 0; i < 4; ++i)
            depth |= std::uint32_t{static_cast<unsigned char>(bytes[nul + 17 + i])} << (8 * i);
        records.push_back({Text(bytes.substr(at, nul - at)), static_cast<std::int32_t>(depth)});
        at = nul + 21;
    }
    std::vector<ReferenceItem> items;
    std::size_t next = 0;
    // A level reads records of its own depth as its items, hands deeper ones
    // to a level under its last item, and returns at a shallower one.
    std::function<void(Pos)> level = [&](Pos parent) {
        const std::int32_t depth = records[next].depth;
        Pos last = kNotFound;
        while (next < records.size()) {
            const Record& r = records[next];
            if (r.depth == depth) {
                items.push_back({r.caption, r.depth, parent});
                last = static_cast<Pos>(items.size()) - 1;
                ++next;
            } else if (r.depth > depth) {
                level(last);
            } else {
                return;
            }
        }
    };
    if (!records.empty()) level(kNotFound);
    return items;
}

}  // namespace lorvex::testing
