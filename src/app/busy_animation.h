// The progress bar's busy animation: set to 20 when the editor text changes,
// it climbs by 20 every 500 ms while the engine runs, wraps to 0 after 100,
// and finishes its climb to 0 once the engine is idle.
#pragma once

namespace lorvex {

inline constexpr int kBusyStartPosition = 20;

inline int nextBusyPosition(int position, bool engineIdle) {
    if (engineIdle && position <= 0) return 0;
    return position < 81 ? position + 20 : 0;
}

}  // namespace lorvex
