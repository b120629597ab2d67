// The manual's tree loader on any bytes: it agrees with the level rules
// written plainly, and every item hangs under an earlier, shallower one.
#include "manual/tree_file.h"
#include "manual/tree_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // The plain version recurses once per level: keep it to inputs whose
    // levels fit the stack.
    if (size > 1 << 16) return 0;
    const lorvex::TextView file(reinterpret_cast<const char*>(bytes), size);
    const std::vector<lorvex::TreeItem> items = lorvex::readTreeFile(file);
    const std::vector<lorvex::testing::ReferenceItem> expected = lorvex::testing::referenceTree(file);
    if (items.size() != expected.size()) __builtin_trap();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const lorvex::TreeItem& item = items[i];
        const lorvex::testing::ReferenceItem& want = expected[i];
        if (item.parent != want.parent || item.caption != want.caption || item.depth != want.depth) __builtin_trap();
        if (item.parent != lorvex::kNotFound &&
            (item.parent >= static_cast<lorvex::Pos>(i) || items[static_cast<std::size_t>(item.parent)].depth >= item.depth))
            __builtin_trap();
    }
    return 0;
}
