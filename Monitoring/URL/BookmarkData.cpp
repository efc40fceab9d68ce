#include "BookmarkData.h"

#include "Monitoring/URL/FilePath.h"

#include <QtEndian>

namespace Monitoring {

namespace {

constexpr char magic[4] = {'P', 'N', 'B', 'K'};
// Version 2 adds the size and modification time, after the path, that tell the file where the file
// system keeps no birth time; version 1 (written before, and for a file without them) lacks them.
constexpr quint8 unstampedVersion = 1;
constexpr quint8 stampedVersion = 2;
// magic, version, device, inode, birth seconds, birth nanoseconds, path length
constexpr qsizetype headerSize = 4 + 1 + 8 + 8 + 8 + 4 + 4;
// size, modification seconds, modification nanoseconds
constexpr qsizetype stampSize = 8 + 8 + 4;
static_assert(BookmarkData::pathOffset == headerSize && BookmarkData::identityOffset == 4 + 1 &&
              BookmarkData::identitySize == 8 + 8);
constexpr quint32 maxPathBytes = 16 * 1024;

template <class T> void append(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

template <class T> T read(const char*& in) {
    const T value = qFromBigEndian<T>(in);
    in += sizeof(T);
    return value;
}

} // namespace

QByteArray BookmarkData::encode(const FileReference& reference) {
    const QByteArray path = FilePath::encode(reference.path);
    QByteArray out;
    const FileIdentity& identity = reference.identity;
    out.reserve(headerSize + path.size() + stampSize);
    out.append(magic, sizeof(magic));
    append<quint8>(out, identity.stamped ? stampedVersion : unstampedVersion);
    append<quint64>(out, reference.identity.device);
    append<quint64>(out, reference.identity.inode);
    append<qint64>(out, reference.identity.birthSeconds);
    append<quint32>(out, reference.identity.birthNanoseconds);
    append<quint32>(out, static_cast<quint32>(path.size()));
    out.append(path);
    if (identity.stamped) {
        append<quint64>(out, identity.size);
        append<qint64>(out, identity.modifiedSeconds);
        append<quint32>(out, identity.modifiedNanoseconds);
    }
    return out;
}

QByteArray BookmarkData::identityBytes(const FileIdentity& identity) {
    QByteArray out;
    out.reserve(identitySize);
    append<quint64>(out, identity.device);
    append<quint64>(out, identity.inode);
    return out;
}

QByteArray BookmarkData::pathBytes(const QString& path) {
    return FilePath::encode(path);
}

std::optional<FileReference> BookmarkData::decode(const QByteArray& data) {
    if (data.size() < headerSize || !data.startsWith(QByteArray::fromRawData(magic, sizeof(magic)))) {
        return std::nullopt;
    }
    const char* in = data.constData() + sizeof(magic);
    const quint8 version = read<quint8>(in);
    if (version != unstampedVersion && version != stampedVersion) {
        return std::nullopt;
    }
    const qsizetype trailer = version == stampedVersion ? stampSize : 0;
    FileReference reference;
    reference.identity.device = read<quint64>(in);
    reference.identity.inode = read<quint64>(in);
    reference.identity.birthSeconds = read<qint64>(in);
    reference.identity.birthNanoseconds = read<quint32>(in);
    const quint32 pathBytes = read<quint32>(in);
    if (pathBytes == 0 || pathBytes > maxPathBytes ||
        data.size() != headerSize + qsizetype(pathBytes) + trailer) {
        return std::nullopt;
    }
    reference.path = FilePath::decode(QByteArray(in, pathBytes));
    in += pathBytes;
    if (version == stampedVersion) {
        reference.identity.stamped = true;
        reference.identity.size = read<quint64>(in);
        reference.identity.modifiedSeconds = read<qint64>(in);
        reference.identity.modifiedNanoseconds = read<quint32>(in);
    }
    if (!reference.path.startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    return reference;
}

std::optional<QString> BookmarkData::recordedPath(const QByteArray& data) {
    auto reference = decode(data);
    if (!reference) {
        return std::nullopt;
    }
    return reference->path;
}

} // namespace Monitoring
