#pragma once

// Counts the calls of the stat family (statx, stat, lstat, fstatat and their 64-bit names) that the
// process makes through the C library, from any library and any thread: StatCalls.cpp, linked into a test
// or benchmark program, puts its functions in front of the C library's (a program's own definitions come
// first) and forwards every call. Calls inside the C library itself (realpath's) are not seen.

#include <cstdint>

namespace StatCalls {

std::uint64_t count();

} // namespace StatCalls
