// Finding the tags and style blocks of a web page.
#pragma once

#include "text/gbk_text.h"

#include <functional>

namespace lorvex {

// Takes the content of a block and returns the text that replaces the whole
// block, delimiters included.
using BlockRewrite = std::function<Text(TextView content)>;

// Rewrites every block open ... close of text. Each close takes the nearest
// open before it, and each open serves one block only: a close with no new
// open since the previous block (the ">" of "a > b", or of "=>") is left as
// text. Text outside blocks is copied unchanged.
Text rewriteBlocks(TextView text, TextView open, TextView close, const BlockRewrite& rewrite);

// Applies rewrite to the page with the code of every complete script element
// (after the ">" of its opening tag, up to its "</script>") left out and put
// back unchanged.
Text rewriteOutsideScriptCode(TextView page, const std::function<Text(TextView markup)>& rewrite);

}  // namespace lorvex
