#include "text/encoding.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace lorvex {

namespace {

// One iconv conversion; an invalid or incomplete sequence in the input is
// replaced by `substitute` and the conversion goes on after its first byte.
std::string convert(const char* to, const char* from, std::string_view input, std::string_view substitute) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    std::string output(input.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* out = output.data() + used;
        std::size_t outLeft = output.size() - used;
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        used = output.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
        } else {  // EILSEQ or EINVAL: skip one byte of the input
            output.replace(used, 0, substitute);
            used += substitute.size();
            output.resize(std::max(output.size(), used + inLeft * 2 + 16));
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    output.resize(used);
    return output;
}

}  // namespace

std::string gbkToUtf8(TextView gbk) { return convert("UTF-8", "GB18030", gbk, "\xEF\xBF\xBD"); }

Text utf8ToGbk(std::string_view utf8) { return convert("GB18030", "UTF-8", utf8, "?"); }

}  // namespace lorvex
