#pragma once

#include <QDir>
#include <QSettings>
#include <QString>

// Penmark asks at its first launch whether to start at login; tests that are not about the question
// answer it beforehand, as a user who was asked before.
inline void answerLaunchAtLoginQuestion(const QString& configHome) {
    QSettings settings(QDir(configHome).filePath(QStringLiteral("Penmark/Penmark.conf")),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("PMKDidAskForLaunchSettings-v1.4.0"), true);
}
