#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

// Has Python's plistlib load a property-list file and write what it loaded to another file, so that a
// test can compare what Python understood with what was written. Answers Python's error output, or an
// empty string on success.
// Python is started with fork() and exec, not QProcess: Qt starts its children with a clone that shares
// the parent's memory until the exec (as vfork does), which the thread sanitizer cannot see, while the
// child's calls run through the sanitizer's bookkeeping of the parent. In a ThreadSanitizer build every
// later test of the program then had races reported on data its threads only touch under a lock.
inline QString plistlibRoundTrip(const QString& source, const QString& target) {
    static const char script[] = "import plistlib, sys\n"
                                 "value = plistlib.load(open(sys.argv[1], 'rb'))\n"
                                 "open(sys.argv[2], 'wb').write(plistlib.dumps(value, sort_keys=True))\n";
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    int errors[2];
    if (::pipe(errors) != 0) {
        return QStringLiteral("no pipe for python3's errors");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(errors[0]);
        ::close(errors[1]);
        return QStringLiteral("python3 could not be started");
    }
    if (child == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        ::close(errors[0]);
        ::close(errors[1]);
        ::execlp("python3", "python3", "-c", script, from.constData(), to.constData(), nullptr);
        ::_exit(127);
    }
    ::close(errors[1]);
    QByteArray errorOutput;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(errors[0], buffer, sizeof buffer);
        if (got > 0) {
            errorOutput.append(buffer, got);
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(errors[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return errorOutput.isEmpty() ? QStringLiteral("python3 failed with status %1").arg(status)
                                     : QString::fromUtf8(errorOutput);
    }
    return {};
}
