#include "Platform/PropertyList/PropertyListTail.h"

#include "Platform/PropertyList/AtomicFileWriter.h"
#include "Platform/PropertyList/PropertyListReader.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<qsizetype> pieceSize{0};

const QByteArray dictionaryStart("<dict>\n");
const QByteArray dictionaryEnd("</dict>\n");
const QByteArray keyLineStart("\n\t<key>");

QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

const QByteArray& closing() {
    static const QByteArray bytes = dictionaryEnd + PropertyListWriter::footer();
    return bytes;
}

// The bytes from offset to the end of the file; nothing when they cannot all be read.
std::optional<QByteArray> readFrom(int fd, qint64 offset, qint64 size) {
    QByteArray bytes(qsizetype(size - offset), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got =
            ::pread(fd, bytes.data() + filled, size_t(bytes.size() - filled), offset + filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        filled += got;
    }
    return bytes;
}

// Whether rest is what a rewrite with this end leaves when it is cut short over the old closing lines: the
// first n bytes of the end (n at least minimumWritten), then the closing lines' bytes from n on, if any.
bool isCutRewriteOverClosing(QByteArrayView rest, QByteArrayView end, qsizetype minimumWritten) {
    const QByteArrayView old(closing());
    const qsizetype limit = std::min(rest.size(), end.size());
    qsizetype common = 0;
    while (common < limit && rest[common] == end[common]) {
        ++common;
    }
    if (rest.size() >= old.size() && common == rest.size() && rest.size() >= minimumWritten) {
        return true; // the end written up to rest's size, past the old closing lines
    }
    if (rest.size() != old.size()) {
        return false;
    }
    for (qsizetype n = minimumWritten; n <= common && n < old.size(); ++n) {
        if (rest.sliced(n) == old.sliced(n)) {
            return true;
        }
    }
    return false;
}

// What read finds in the file this program wrote at path: a regular file longer than its standard first
// lines and more bytes, beginning with those lines. read is given the open file, its size and where the
// body's first line break is ("<dict>\n" ends the first lines). Nothing for any other file.
template <typename Result, typename Read>
std::optional<Result> readWrittenFile(const QString& path, qint64 more, Read read) {
    const QByteArray target = QFile::encodeName(AtomicFileWriter::destination(path));
    const int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    static const QByteArray opening = PropertyListWriter::header() + dictionaryStart;
    std::optional<Result> found;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > opening.size() + more) {
        if (const auto head = readFrom(fd, 0, opening.size()); head && *head == opening) {
            found = read(fd, qint64{info.st_size}, qint64{opening.size() - 1});
        }
    }
    ::close(fd);
    return found;
}

} // namespace

void PropertyListTail::setPieceSize(qsizetype bytes) {
    pieceSize = bytes;
}

QByteArray PropertyListTail::endWithLastEntry(const QByteArray& entry) {
    return entry + closing();
}

PropertyListTail::Outcome PropertyListTail::rewrite(const QString& path, qint64 begin, const QByteArray& end,
                                                    qint64 expectedSize, QString* error) {
    auto failed = [error](const QString& reason) {
        if (error) {
            *error = reason;
        }
        return Outcome::Failed;
    };
    const QByteArray target = QFile::encodeName(AtomicFileWriter::destination(path));
    const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return Outcome::NotInPlace;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        info.st_size != expectedSize || begin < 0 || begin > info.st_size) {
        ::close(fd);
        return Outcome::NotInPlace;
    }
    const qsizetype piece = pieceSize > 0 ? pieceSize.load() : end.size();
    qsizetype written = 0;
    while (written < end.size()) {
        const ssize_t put = ::pwrite(fd, end.constData() + written,
                                     size_t(std::min(piece, end.size() - written)), begin + written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            const QString reason = systemError("cannot write");
            ::close(fd);
            return failed(reason);
        }
        written += put;
    }
    if (::ftruncate(fd, begin + end.size()) != 0) {
        const QString reason = systemError("cannot set the file's size");
        ::close(fd);
        return failed(reason);
    }
    if (::fdatasync(fd) != 0) {
        const QString reason = systemError("cannot flush to disk");
        ::close(fd);
        return failed(reason);
    }
    if (::close(fd) != 0) {
        return failed(systemError("cannot close"));
    }
    return Outcome::Written;
}

std::optional<PropertyListTail::LastEntry> PropertyListTail::lastEntry(const QString& path) {
    return readWrittenFile<LastEntry>(
        path, closing().size(), [](int fd, qint64 size, qint64 bodyLineBreak) -> std::optional<LastEntry> {
            for (qint64 chunk = qint64{64} * 1024;; chunk *= 4) {
                const qint64 from = std::max(bodyLineBreak, size - chunk);
                const auto bytes = readFrom(fd, from, size);
                if (!bytes || !bytes->endsWith(closing())) {
                    return std::nullopt;
                }
                const qsizetype body = bytes->size() - closing().size();
                // No value holds this text: a string's '<' is written "&lt;", a nested key is indented
                // further.
                const qsizetype lineBreak = QByteArrayView(*bytes).first(body).lastIndexOf(keyLineStart);
                if (lineBreak < 0) {
                    if (from == bodyLineBreak) {
                        return std::nullopt;
                    }
                    continue;
                }
                const qsizetype keyLine = lineBreak + 1;
                if (const auto key = PropertyListReader::keyAt(*bytes, keyLine + 1)) {
                    return LastEntry{*key, from + keyLine, bytes->sliced(keyLine, body - keyLine)};
                }
                return std::nullopt;
            }
        });
}

std::optional<PropertyListTail::Interrupted>
PropertyListTail::findInterrupted(const QString& path, const QString& key, const QByteArray& end) {
    // Only a file this program wrote: the standard first lines, entries found from its end.
    return readWrittenFile<Interrupted>(
        path, 0, [&](int fd, qint64 size, qint64 bodyLineBreak) -> std::optional<Interrupted> {
            for (qint64 chunk = qint64{64} * 1024;; chunk *= 4) {
                const qint64 from = std::max(bodyLineBreak, size - chunk);
                const auto bytes = readFrom(fd, from, size);
                if (!bytes) {
                    return std::nullopt;
                }
                const qsizetype lineBreak = bytes->lastIndexOf(keyLineStart);
                if (lineBreak < 0) {
                    if (from == bodyLineBreak) {
                        return std::nullopt;
                    }
                    continue;
                }
                const qsizetype keyLine = lineBreak + 1;
                qsizetype afterKey = 0;
                const auto lastKey = PropertyListReader::keyAt(*bytes, keyLine + 1, &afterKey);
                if (lastKey && *lastKey == key) {
                    // The old entry of the key or the new one, cut anywhere: the journal holds it.
                    return Interrupted{from + keyLine, size};
                }
                if (lastKey && *lastKey < key && afterKey < bytes->size() && bytes->at(afterKey) == '\n') {
                    // The last entry of the old file, whole, and after it the new end cut over the old
                    // closing: at least a byte of it written, else the file is as it was (and another
                    // program's file with the key before its last entry would get it a second time).
                    const auto valueEnd = PropertyListReader::skipValueAt(*bytes, afterKey + 1);
                    if (valueEnd && *valueEnd < bytes->size() && bytes->at(*valueEnd) == '\n' &&
                        isCutRewriteOverClosing(QByteArrayView(*bytes).sliced(*valueEnd + 1), end, 1)) {
                        return Interrupted{from + *valueEnd + 1, size};
                    }
                } else if (!lastKey || *lastKey > key) {
                    // The new entry's key line cut short (its bytes then run into the old closing).
                    if (isCutRewriteOverClosing(QByteArrayView(*bytes).sliced(keyLine), end, 1)) {
                        return Interrupted{from + keyLine, size};
                    }
                }
                return std::nullopt;
            }
        });
}
