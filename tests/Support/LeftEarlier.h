#pragma once

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>

// Dates a file written by a test a minute back, as a file another program left earlier: a record file
// that changed within the last second may be in the middle of that program's rewrite, and is judged only
// once it stands still.
inline bool leftEarlier(const QString& path) {
    struct timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 60;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}
