// A document made of the shipped examples: GBK with CR LF line ends, the
// examples repeated until it holds at least `size` bytes, then cut after the
// last whole line within `size` (a text as people write it: lines of every
// length, blank lines between blocks).
#pragma once

#include "text/encoding.h"
#include "text/gbk_text.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lorvex::bench {

inline Text examplePage(std::size_t size) {
    Text examples;
    for (const auto& entry : std::filesystem::directory_iterator(LORVEX_SOURCE_DIR "/examples")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        for (const char c : utf8ToGbk(s.str())) {
            if (c == '\n') examples += '\r';
            examples += c;
        }
    }
    Text t;
    while (t.size() < size) t += examples;
    const std::size_t lineEnd = t.rfind("\r\n", size - 2);
    if (lineEnd != Text::npos) t.resize(lineEnd + 2);
    return t;
}

}  // namespace lorvex::bench
