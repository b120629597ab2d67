#include "manual/tree_file.h"

#include <optional>

namespace lorvex {

namespace {

std::int32_t int32At(TextView bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<std::int32_t>(value);
}

// The record at `at`, moving `at` past it; nothing when no whole record is
// left.
std::optional<TreeItem> nextRecord(TextView bytes, std::size_t& at) {
    const std::size_t nul = bytes.find('\0', at);
    if (nul == TextView::npos || bytes.size() - nul - 1 < kTreeRecordFieldBytes) return std::nullopt;
    TreeItem item;
    item.caption = Text(bytes.substr(at, nul - at));
    item.image = int32At(bytes, nul + 1);
    item.selectedImage = int32At(bytes, nul + 5);
    item.itemData = int32At(bytes, nul + 9);
    item.flags = int32At(bytes, nul + 13);
    item.depth = int32At(bytes, nul + 17);
    at = nul + 1 + kTreeRecordFieldBytes;
    return item;
}

// One open level: its depth, the item its items hang under and its last item.
struct Level {
    std::int32_t depth;
    Pos parent;
    Pos last;
};

}  // namespace

std::vector<TreeItem> readTreeFile(TextView bytes) {
    std::vector<TreeItem> items;
    std::vector<Level> levels;  // innermost last; an explicit stack, as files choose the depth
    std::size_t at = 0;
    while (std::optional<TreeItem> item = nextRecord(bytes, at)) {
        if (levels.empty()) levels.push_back({item->depth, kNotFound, kNotFound});
        while (item->depth < levels.back().depth) {
            levels.pop_back();
            if (levels.empty()) return items;  // shallower than the top level
        }
        if (item->depth > levels.back().depth) {
            const Pos under = levels.back().last;
            levels.push_back({item->depth, under, kNotFound});
        }
        item->parent = levels.back().parent;
        levels.back().last = static_cast<Pos>(items.size());
        items.push_back(std::move(*item));
    }
    return items;
}

}  // namespace lorvex
