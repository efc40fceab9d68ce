// A mount that stops answering, for a program this library is preloaded into: once the file named by
// PENMARK_TEST_STUCK_SWITCH exists, every stat or open of a path under PENMARK_TEST_STUCK_FOLDER waits in
// the kernel for ever, as a call on a network or FUSE mount whose server hangs does. Each waiting call
// says so on standard error first.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

static int isStuck(const char* path) {
    const char* folder = getenv("PENMARK_TEST_STUCK_FOLDER");
    const char* trigger = getenv("PENMARK_TEST_STUCK_SWITCH");
    if (folder == NULL || trigger == NULL || path == NULL || strncmp(path, folder, strlen(folder)) != 0) {
        return 0;
    }
    struct stat status;
    return syscall(SYS_newfstatat, AT_FDCWD, trigger, &status, 0) == 0;
}

static void waitIfStuck(const char* path) {
    if (!isStuck(path)) {
        return;
    }
    // One write, so that a line another thread logs meanwhile can't land inside it.
    char said[4200];
    const int length = snprintf(said, sizeof said, "stuck mount: a call waits for ever on %s\n", path);
    if (length > 0) {
        (void)!write(2, said, (size_t)length < sizeof said ? (size_t)length : sizeof said - 1);
    }
    for (;;) {
        pause();
    }
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int stat(const char* path, struct stat* status) {
    waitIfStuck(path);
    return NEXT(stat)(path, status);
}

int lstat(const char* path, struct stat* status) {
    waitIfStuck(path);
    return NEXT(lstat)(path, status);
}

int stat64(const char* path, struct stat64* status) {
    waitIfStuck(path);
    return NEXT(stat64)(path, status);
}

int lstat64(const char* path, struct stat64* status) {
    waitIfStuck(path);
    return NEXT(lstat64)(path, status);
}

int fstatat(int folder, const char* path, struct stat* status, int flags) {
    waitIfStuck(path);
    return NEXT(fstatat)(folder, path, status, flags);
}

int fstatat64(int folder, const char* path, struct stat64* status, int flags) {
    waitIfStuck(path);
    return NEXT(fstatat64)(folder, path, status, flags);
}

int statx(int folder, const char* path, int flags, unsigned int mask, struct statx* status) {
    waitIfStuck(path);
    return NEXT(statx)(folder, path, flags, mask, status);
}

static mode_t modeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    waitIfStuck(path);
    return NEXT(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    waitIfStuck(path);
    return NEXT(open64)(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    waitIfStuck(path);
    return NEXT(openat)(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    waitIfStuck(path);
    return NEXT(openat64)(folder, path, flags, mode);
}
