#include "tests/Support/StatCalls.h"

#include <atomic>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::atomic<std::uint64_t> calls{0};

template <class Function> Function next(const char* name) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym answers an untyped address.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

namespace StatCalls {

std::uint64_t count() {
    return calls.load();
}

} // namespace StatCalls

// The program's own definitions come before the C library's: the shared libraries' calls arrive here.
// The C library's declarations name their parameters with reserved names, which these do not copy.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

int statx(int dirfd, const char* path, int flags, unsigned int mask, struct statx* buffer) {
    static const auto real = next<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
    ++calls;
    return real(dirfd, path, flags, mask, buffer);
}

int stat(const char* path, struct stat* buffer) {
    static const auto real = next<int (*)(const char*, struct stat*)>("stat");
    ++calls;
    return real(path, buffer);
}

int lstat(const char* path, struct stat* buffer) {
    static const auto real = next<int (*)(const char*, struct stat*)>("lstat");
    ++calls;
    return real(path, buffer);
}

int fstatat(int dirfd, const char* path, struct stat* buffer, int flags) {
    static const auto real = next<int (*)(int, const char*, struct stat*, int)>("fstatat");
    ++calls;
    return real(dirfd, path, buffer, flags);
}

int stat64(const char* path, struct stat64* buffer) {
    static const auto real = next<int (*)(const char*, struct stat64*)>("stat64");
    ++calls;
    return real(path, buffer);
}

int lstat64(const char* path, struct stat64* buffer) {
    static const auto real = next<int (*)(const char*, struct stat64*)>("lstat64");
    ++calls;
    return real(path, buffer);
}

int fstatat64(int dirfd, const char* path, struct stat64* buffer, int flags) {
    static const auto real = next<int (*)(int, const char*, struct stat64*, int)>("fstatat64");
    ++calls;
    return real(dirfd, path, buffer, flags);
}

} // extern "C"
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
