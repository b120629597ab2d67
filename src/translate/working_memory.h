// How a program that translates whole documents keeps its working memory.
#pragma once

namespace lorvex {

// A translation builds and drops several buffers the size of the document.
// glibc hands large freed blocks back to the system, so each new buffer then
// costs a page fault (and a page cleared) per 4 KiB it touches; for a large
// document that is a tenth of the time. Called once at start, this keeps
// such blocks in the heap for the next buffer.
void keepWorkingMemory();

}  // namespace lorvex
