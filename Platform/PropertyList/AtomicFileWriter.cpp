#include "Platform/PropertyList/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool isLeftoverName(const QString& entry, const QString& fileName) {
    // ".NAME.tmp-" and the six characters mkostemp put in place of the X's.
    const QString prefix = u'.' + fileName + QStringLiteral(".tmp-");
    return entry.size() == prefix.size() + 6 && entry.startsWith(prefix);
}

} // namespace

QString AtomicFileWriter::destination(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
        return path;
    }
    // A link to a regular file (a dotfile manager's, say) keeps working: its target is replaced, in its
    // own folder. Any other link is replaced itself.
    char* resolved = ::realpath(name.constData(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    const QString target = QFile::decodeName(resolved);
    std::free(resolved);
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return path;
    }
    return target;
}

int AtomicFileWriter::removeLeftovers(const QString& path) {
    const QFileInfo info(destination(path));
    if (path.isEmpty() || !info.isAbsolute()) {
        return 0;
    }
    const QString fileName = info.fileName();
    const QDir folder = info.absoluteDir();
    int removed = 0;
    const QStringList entries = folder.entryList({u'.' + fileName + QStringLiteral(".tmp-*")},
                                                 QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        const QByteArray leftover = QFile::encodeName(folder.filePath(entry));
        struct stat st {};
        // Only our own regular files: a rename that never happened leaves the old file the only copy.
        if (!isLeftoverName(entry, fileName) || ::lstat(leftover.constData(), &st) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        if (::unlink(leftover.constData()) == 0) {
            ++removed;
        }
    }
    return removed;
}

bool AtomicFileWriter::write(const QString& path, const QByteArray& bytes, QString* error) {
    return write(path, QList<QByteArrayView>{bytes}, error);
}

bool AtomicFileWriter::write(const QString& path, const QList<QByteArrayView>& parts, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error) {
            *error = reason;
        }
        return false;
    };

    if (path.isEmpty() || !QFileInfo(path).isAbsolute() || QFileInfo(path).fileName().isEmpty()) {
        return fail(QStringLiteral("not an absolute file path"));
    }
    const QFileInfo info(destination(path));
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());

    std::string temporary =
        (folder + "/." + QFile::encodeName(info.fileName()) + ".tmp-XXXXXX").toStdString();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return fail(systemError("cannot create a temporary file"));
    }

    auto abandon = [&](const char* what) {
        const QString reason = systemError(what);
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(reason);
    };
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        return abandon("cannot set the file mode");
    }
    for (QByteArrayView part : parts) {
        if (!writeAll(fd, part.data(), part.size())) {
            return abandon("cannot write");
        }
    }
    if (::fsync(fd) != 0) {
        return abandon("cannot flush to disk");
    }
    if (::close(fd) != 0) {
        const QString reason = systemError("cannot close");
        ::unlink(temporary.c_str());
        return fail(reason);
    }
    if (::rename(temporary.c_str(), target.constData()) != 0) {
        const QString reason = systemError("cannot replace the file");
        ::unlink(temporary.c_str());
        return fail(reason);
    }
    syncFolder(folder);
    return true;
}
