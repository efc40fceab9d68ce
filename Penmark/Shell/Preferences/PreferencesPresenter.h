#pragma once

#include "Penmark/Shell/Preferences/MonitoringPreferencesDataSource.h"
#include "Penmark/Shell/Preferences/PreferencesView.h"

// Shows the plain-text extensions and turns the user's edits into a new list. The view and the data
// source are set once by the composition and outlive the presenter's use. Main thread only.
class PreferencesPresenter {
public:
    PreferencesView* view = nullptr;
    MonitoringPreferencesDataSource* dataSource = nullptr;

    // The data source's extensions, sorted; stops the program without view or data source.
    void display();
    // The candidates the list may take: lower-cased, without those listed already or reserved; the rest
    // in their order.
    QStringList filterNewExtensions(const QStringList& candidates);
    // Stores the list without the reserved extensions and shows what was stored at once, so the field
    // never keeps text that was refused (kept extensions come back later through the handler).
    void updateExtensions(const QStringList& extensions);

    static QStringList sorted(const QSet<QString>& extensions);

private:
    void requireCollaborators() const;
};
