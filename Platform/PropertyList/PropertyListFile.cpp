#include "Platform/PropertyList/PropertyListFile.h"

#include "Platform/PropertyList/AtomicFileWriter.h"
#include "Platform/PropertyList/PropertyListReader.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a FIFO");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("a device");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    return QStringLiteral("an unknown kind of file");
}

} // namespace

PropertyListFile::Contents PropertyListFile::read(const QString& path) {
    return decode(readBytes(path));
}

PropertyListFile::Bytes PropertyListFile::readBytes(const QString& path) {
    Bytes result;
    if (path.isEmpty()) {
        return result;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            result.state = State::Damaged;
            result.error = systemError();
        }
        return result;
    }

    result.state = State::Damaged;
    if (S_ISDIR(entry.st_mode)) {
        result.error = QStringLiteral("a folder is in the way");
        return result;
    }
    // A link is followed, but only to a regular file: a device could be read without end, and opening
    // one may do something. Nothing else is opened at all.
    struct stat target {};
    if (::stat(name.constData(), &target) != 0) {
        if (errno == ENOENT && S_ISLNK(entry.st_mode)) {
            result.state = State::Missing; // a link to nothing holds no records
            return result;
        }
        result.error = systemError();
        return result;
    }
    if (!S_ISREG(target.st_mode)) {
        result.error = QStringLiteral("not a regular file (%1)").arg(kindOf(target.st_mode));
        return result;
    }
    // Without blocking, and checked again once open: a FIFO put in its place meanwhile must not stop the
    // reader waiting for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = systemError();
        return result;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        result.error = QStringLiteral("not a regular file (%1)").arg(kindOf(opened.st_mode));
        ::close(fd);
        return result;
    }
    if (opened.st_size > maximumFileSize) {
        result.error = QStringLiteral("the file is larger than %1 bytes").arg(maximumFileSize);
        ::close(fd);
        return result;
    }
    // The size may change while reading: never more than the limit is read.
    QByteArray bytes(qsizetype(opened.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maximumFileSize) {
                result.error = QStringLiteral("the file is larger than %1 bytes").arg(maximumFileSize);
                ::close(fd);
                return result;
            }
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, maximumFileSize + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = systemError();
            ::close(fd);
            return result;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    ::close(fd);
    bytes.truncate(filled);
    result.bytes = std::move(bytes);
    result.state = State::Read;
    return result;
}

PropertyListFile::Contents PropertyListFile::decode(const Bytes& bytes) {
    Contents contents;
    contents.state = bytes.state;
    contents.error = bytes.error;
    if (bytes.state != State::Read) {
        return contents;
    }
    contents.state = State::Damaged;
    QString error;
    const auto value = PropertyListReader::fromXml(bytes.bytes, &error);
    if (!value) {
        contents.error = error;
        return contents;
    }
    if (value->typeId() != QMetaType::QVariantMap) {
        contents.error = QStringLiteral("the top level is not a dictionary");
        return contents;
    }
    contents.state = State::Read;
    contents.dictionary = value->toMap();
    return contents;
}

bool PropertyListFile::write(const QString& path, const QVariantMap& dictionary, QString* error) {
    const auto xml = PropertyListWriter::toXml(dictionary, error);
    if (!xml) {
        return false;
    }
    return AtomicFileWriter::write(path, *xml, error);
}

QString PropertyListFile::damagedName(const QString& path, QString* error) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = QStringLiteral("%1.damaged-%2").arg(path, stamp);
    QString target = base;
    for (int attempt = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++attempt) {
        if (attempt > 1000) {
            if (error) {
                *error = QStringLiteral("no free name beside the file");
            }
            return {};
        }
        target = QStringLiteral("%1-%2").arg(base).arg(attempt);
    }
    return target;
}

QString PropertyListFile::moveAside(const QString& path, QString* error) {
    const QString target = damagedName(path, error);
    if (target.isEmpty()) {
        return {};
    }
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error) {
            *error = systemError();
        }
        return {};
    }
    return target;
}

QString PropertyListFile::copyAside(const QString& path, QString* error) {
    const QString target = damagedName(path, error);
    if (target.isEmpty()) {
        return {};
    }
    // A second name for the file's bytes costs nothing, and the next write replaces the file, not them.
    const QString source = AtomicFileWriter::destination(path);
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) {
        return target;
    }
    const Bytes bytes = readBytes(source);
    if (bytes.state != State::Read) {
        if (error) {
            *error = bytes.state == State::Missing ? QStringLiteral("the file is gone") : bytes.error;
        }
        return {};
    }
    if (!AtomicFileWriter::write(target, bytes.bytes, error)) {
        return {};
    }
    return target;
}
