#include "Platform/PropertyList/AtomicFileWriter.h"

#include <QFileInfo>
#include <cerrno>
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

} // namespace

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

    const QFileInfo info(path);
    if (path.isEmpty() || !info.isAbsolute() || info.fileName().isEmpty()) {
        return fail(QStringLiteral("not an absolute file path"));
    }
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
