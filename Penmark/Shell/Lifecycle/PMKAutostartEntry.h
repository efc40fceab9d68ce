#pragma once

#include "Penmark/Shell/Lifecycle/PMKLaunchesAtLogin.h"

#include <QString>

// Starting at login through the desktop's autostart folder: the entry "penmark.desktop" in
// $XDG_CONFIG_HOME/autostart starts the program at the given path. Main thread only.
class PMKAutostartEntry : public PMKLaunchesAtLogin {
public:
    // programPath: the program the entry starts; entryPath: where the entry lives (standardEntryPath()).
    PMKAutostartEntry(QString programPath, QString entryPath);

    // $XDG_CONFIG_HOME/autostart/penmark.desktop (~/.config/... when the variable is unset or relative).
    static QString standardEntryPath();
    // The program path as one argument of the entry's Exec key.
    static QString quotedExecArgument(const QString& programPath);

    // The entry exists and is not hidden.
    bool isEnabled() const override;
    [[nodiscard]] bool setEnabled(bool enabled, QString* failure) override;

private:
    QString programPath_;
    QString entryPath_;
};
