// Conversion between the program's GBK texts and UTF-8, the encoding of the
// file system and of the outside world. GB18030 is used on the GBK side: it
// agrees with GBK on every GBK character and can carry any Unicode character,
// so text typed or pasted from outside survives the trip.
#pragma once

#include "text/gbk_text.h"

#include <string>
#include <string_view>

namespace lorvex {

// Bytes that are not valid in the source encoding are carried over one by one
// as U+FFFD (to UTF-8) or "?" (to GBK); the conversion never fails.
std::string gbkToUtf8(TextView gbk);
Text utf8ToGbk(std::string_view utf8);

}  // namespace lorvex
