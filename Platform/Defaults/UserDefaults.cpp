#include "UserDefaults.h"

#include "Platform/Logging/LogText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <spdlog/spdlog.h>

namespace {

constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto groupAndOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                QFile::WriteOther | QFile::ExeOther;

// The folder and the file are the user's alone (0700, 0600), made so or narrowed when found wider; later
// atomic rewrites keep the file's permissions.
void prepareFile(const QString& filePath) {
    const QFileInfo info(filePath);
    QDir folder = info.absoluteDir();
    if (!folder.exists() && !folder.mkpath(QStringLiteral("."))) {
        spdlog::warn("could not create the settings folder {}", LogText::escaped(folder.path()));
        return;
    }
    if (QFile::permissions(folder.path()) & groupAndOthers) {
        QFile::setPermissions(folder.path(), ownerOnly | QFile::ExeOwner);
    }
    if (!info.exists()) {
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly)) {
            file.close();
            file.setPermissions(ownerOnly);
        }
    } else if (QFile::permissions(filePath) & groupAndOthers) {
        spdlog::info("the settings file {} was readable by others and is now the user's alone",
                     LogText::escaped(filePath));
        QFile::setPermissions(filePath, ownerOnly);
    }
}

std::optional<bool> asBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes") || text == QLatin1String("1")) {
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("no") || text == QLatin1String("0")) {
        return false;
    }
    return std::nullopt;
}

std::optional<qint64> asInteger(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? 1 : 0;
    }
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

UserDefaults::UserDefaults() : UserDefaults(standardFilePath()) {}

UserDefaults::UserDefaults(const QString& filePath) : filePath_(filePath) {
    prepareFile(filePath_);
    settings_ = std::make_unique<QSettings>(filePath_, QSettings::IniFormat);
}

UserDefaults::~UserDefaults() = default;

void UserDefaults::keepToolkitSettingsBeside(const QString& settingsFilePath) {
    const QString folder = QFileInfo(settingsFilePath).absolutePath();
    prepareFile(folder + QStringLiteral("/QtProject.conf"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

QString UserDefaults::standardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Penmark/Penmark.conf");
}

void UserDefaults::registerDefaults(const QVariantMap& defaults) {
    const std::lock_guard lock(mutex_);
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        registeredDefaults_.insert(it.key(), it.value());
    }
}

std::optional<QVariant> UserDefaults::storedValue(const QString& key) const {
    if (!settings_->contains(key)) {
        return std::nullopt;
    }
    return settings_->value(key);
}

QVariant UserDefaults::registeredDefault(const QString& key) const {
    return registeredDefaults_.value(key);
}

QVariant UserDefaults::objectForKey(const QString& key) const {
    const std::lock_guard lock(mutex_);
    return storedValue(key).value_or(registeredDefault(key));
}

bool UserDefaults::boolForKey(const QString& key) const {
    const std::lock_guard lock(mutex_);
    if (const auto stored = storedValue(key)) {
        if (const auto value = asBool(*stored)) {
            return *value;
        }
        spdlog::warn("setting {} is not a yes/no value; using its default", key.toStdString());
    }
    return asBool(registeredDefault(key)).value_or(false);
}

qint64 UserDefaults::integerForKey(const QString& key) const {
    const std::lock_guard lock(mutex_);
    if (const auto stored = storedValue(key)) {
        if (const auto value = asInteger(*stored)) {
            return *value;
        }
        spdlog::warn("setting {} is not a whole number; using its default", key.toStdString());
    }
    return asInteger(registeredDefault(key)).value_or(0);
}

QString UserDefaults::stringForKey(const QString& key) const {
    const std::lock_guard lock(mutex_);
    if (const auto stored = storedValue(key)) {
        if (stored->typeId() != QMetaType::QStringList) {
            return stored->toString();
        }
        spdlog::warn("setting {} is a list, not a text; using its default", key.toStdString());
    }
    return registeredDefault(key).toString();
}

QStringList UserDefaults::stringArrayForKey(const QString& key) const {
    const std::lock_guard lock(mutex_);
    if (const auto stored = storedValue(key)) {
        // The INI file stores a one-element list as plain text and an empty list as a null value.
        return stored->isValid() ? stored->toStringList() : QStringList();
    }
    return registeredDefault(key).toStringList();
}

void UserDefaults::store(const QString& key, const QVariant& value) {
    const std::lock_guard lock(mutex_);
    settings_->setValue(key, value);
}

void UserDefaults::setBool(const QString& key, bool value) {
    store(key, value);
}

void UserDefaults::setInteger(const QString& key, qint64 value) {
    store(key, value);
}

void UserDefaults::setString(const QString& key, const QString& value) {
    store(key, value);
}

void UserDefaults::setStringArray(const QString& key, const QStringList& value) {
    store(key, value);
}

void UserDefaults::removeObjectForKey(const QString& key) {
    const std::lock_guard lock(mutex_);
    settings_->remove(key);
}

bool UserDefaults::synchronize() {
    const std::lock_guard lock(mutex_);
    prepareFile(filePath_);
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        spdlog::warn("could not write the settings file {}", LogText::escaped(filePath_));
        return false;
    }
    return true;
}
