#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <mutex>
#include <optional>

// The user's settings, kept in an INI file readable by the user alone (0600, in a 0700 folder; a wider
// existing file is narrowed). A key that was never set answers its registered default,
// and a key without either answers false, 0, an empty string or an empty list. A value edited by hand
// into something of the wrong kind is treated as unset (with a warning in the log).
// Safe to use from several threads. Shared: one instance per settings file, held by every part of the
// program that reads or writes its settings.
class UserDefaults {
public:
    // The standard file, $XDG_CONFIG_HOME/Penmark/Penmark.conf.
    UserDefaults();
    explicit UserDefaults(const QString& filePath);
    ~UserDefaults();

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    static QString standardFilePath();

    // Qt's own user settings ("QtProject.conf": the file dialogs' history and last folder, among others)
    // go into the folder of the settings file, private to the user, and never into the shared
    // configuration folder. Called once by the program's start-up before any dialog is made.
    static void keepToolkitSettingsBeside(const QString& settingsFilePath);
    QString filePath() const { return filePath_; }

    // Adds to (or replaces among) the registered defaults; the file is not touched.
    void registerDefaults(const QVariantMap& defaults);

    // The stored value, else the registered default, else an invalid QVariant.
    QVariant objectForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    QStringList stringArrayForKey(const QString& key) const;

    // Key first, then the value it takes.
    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setString(const QString& key, const QString& value);
    void setStringArray(const QString& key, const QStringList& value);
    void removeObjectForKey(const QString& key);

    // Writes pending changes to the file; false when the file could not be written.
    [[nodiscard]] bool synchronize();

private:
    // The stored value, or nothing when the key is unset; an empty list reads back as a null value.
    std::optional<QVariant> storedValue(const QString& key) const;
    QVariant registeredDefault(const QString& key) const;
    void store(const QString& key, const QVariant& value);

    QString filePath_;
    mutable std::mutex mutex_;
    std::unique_ptr<QSettings> settings_;
    QVariantMap registeredDefaults_;
};
