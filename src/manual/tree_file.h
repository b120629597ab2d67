// The manual's tree files: the items of one tree as a plain list.
//
// A tree file is a sequence of item records in pre-order, without header or
// count. Each record is a caption (GBK text ending with one NUL byte)
// followed by five little-endian 32-bit integers: image, selected image,
// item data, flags and depth.
//
// Depths give the nesting through levels. The first record a level reads
// sets the level's depth; a record of that depth is the level's next item; a
// deeper record opens a level under the level's last item (however much
// deeper it is); a shallower record closes the level, and the enclosing level
// reads on from that record. A record shallower than the top level ends the
// tree there.
#pragma once

#include "text/gbk_text.h"

#include <cstdint>
#include <vector>

namespace lorvex {

struct TreeItem {
    Text caption;
    std::int32_t image = 0;
    std::int32_t selectedImage = 0;
    std::int32_t itemData = 0;
    std::int32_t flags = 0;  // bit 0 bold, bit 1 expanded, bits 28-31 state image
    std::int32_t depth = 0;
    Pos parent = kNotFound;  // the parent's number; kNotFound at the top

    bool bold() const { return (flags & 1) != 0; }
    bool expanded() const { return (flags & 2) != 0; }
};

inline constexpr std::size_t kTreeRecordFieldBytes = 20;

// The items a tree file holds, numbered in pre-order from 0 (the order of
// their records). A record cut short (no NUL, or fewer than 20 bytes after
// it) ends the tree, as does a record shallower than the first. Any bytes
// give a tree; nesting depth costs no stack.
std::vector<TreeItem> readTreeFile(TextView bytes);

}  // namespace lorvex
