#pragma once

#include <QStringList>

// Shows the plain-text extensions in the preferences. Main thread only.
class PreferencesView {
public:
    virtual ~PreferencesView() = default;
    virtual void displayPlainTextFileExtensions(const QStringList& extensions) = 0;
};
