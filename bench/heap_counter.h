#pragma once

#include <cstddef>

// The program's heap as malloc hands it out, counted by replacing malloc and its kin (glibc):
// each block counts with its usable size, which is what malloc sets aside for it, so many small
// blocks cost what they really cost. Linked into a benchmark, it lets a case report its peak.
namespace HeapCounter {

// The bytes in use now.
std::size_t inUse();
// The most in use since the last resetPeak (or since the start).
std::size_t peak();
// Starts a new peak from what is in use now.
void resetPeak();

} // namespace HeapCounter
