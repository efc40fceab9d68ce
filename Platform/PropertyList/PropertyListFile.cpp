#include "Platform/PropertyList/PropertyListFile.h"

#include "Platform/PropertyList/AtomicFileWriter.h"
#include "Platform/PropertyList/PropertyListReader.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

PropertyListFile::Contents PropertyListFile::read(const QString& path) {
    return decode(readBytes(path));
}

PropertyListFile::Bytes PropertyListFile::readBytes(const QString& path) {
    Bytes result;
    if (path.isEmpty()) {
        return result;
    }
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return result;
    }

    result.state = State::Damaged;
    if (info.isDir()) {
        result.error = QStringLiteral("a folder is in the way");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists()) {
            result.state = State::Missing;
            return result;
        }
        result.error = file.errorString();
        return result;
    }
    if (file.size() > maximumFileSize) {
        result.error = QStringLiteral("the file is larger than %1 bytes").arg(maximumFileSize);
        return result;
    }
    result.bytes = file.readAll();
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

QString PropertyListFile::moveAside(const QString& path, QString* error) {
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
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
        }
        return {};
    }
    return target;
}
