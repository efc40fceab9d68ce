#include "UserInfoReader.h"

#include "Platform/Diagnostics/ProgramStop.h"

namespace Monitoring {

UserInfoReader::UserInfoReader(const QVariantMap& userInfo, const QString& eventName)
    : userInfo_(userInfo), eventName_(eventName) {}

FileID UserInfoReader::fileID(const QString& key) const {
    auto id = FileID::fromString(text(key));
    if (!id) {
        fault(key, "is no UUID");
    }
    return *id;
}

GroupID UserInfoReader::groupID(const QString& key) const {
    auto id = GroupID::fromString(text(key));
    if (!id) {
        fault(key, "is no UUID");
    }
    return *id;
}

std::uint64_t UserInfoReader::count(const QString& key) const {
    const QVariant count = value(key);
    switch (count.typeId()) {
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return count.toULongLong();
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        if (count.toLongLong() >= 0) {
            return count.toULongLong();
        }
        break;
    default:
        break;
    }
    fault(key, "is no unsigned number");
}

QUrl UserInfoReader::url(const QString& key) const {
    const QVariant url = value(key);
    if (url.typeId() != QMetaType::QUrl) {
        fault(key, "is no URL");
    }
    return url.toUrl();
}

QString UserInfoReader::text(const QString& key) const {
    const QVariant text = value(key);
    if (text.typeId() != QMetaType::QString) {
        fault(key, "is no text");
    }
    return text.toString();
}

QVariant UserInfoReader::value(const QString& key) const {
    const auto found = userInfo_.find(key);
    if (found == userInfo_.end()) {
        fault(key, "is missing");
    }
    return found.value();
}

void UserInfoReader::fault(const QString& key, const char* problem) const {
    programStop(QStringLiteral("malformed \"%1\" event: \"%2\" %3")
                    .arg(eventName_, key, QString::fromLatin1(problem)));
}

} // namespace Monitoring
