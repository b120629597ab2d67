// Asking for a text's bytes before a walk over it reaches them. The walks
// over whole documents read each byte once, front to back, and do little
// with it; on the machines measured, the hardware did not fetch far enough
// ahead of such a walk, so on a text larger than the cache a pass cost
// about three times as much per byte as on a text inside it (8 MiB against
// 1 MiB). Asked for 2 KiB ahead, the bytes are there when the walk is.
#pragma once

#include <cstddef>
#include <string_view>

namespace lorvex {

inline constexpr std::size_t kReadAhead = 2048;

// The walk over text reads at `at`: the line kReadAhead bytes further on is
// asked for, if the text reaches it. Walks call it once a block or a step;
// a line asked for twice costs next to nothing.
inline void readAhead(std::string_view text, std::size_t at) {
    if (at + kReadAhead < text.size()) __builtin_prefetch(text.data() + at + kReadAhead);
}

}  // namespace lorvex
