#include "Penmark/Shell/Preferences/PreferencesPresenter.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <QRegularExpression>
#include <algorithm>

void PreferencesPresenter::requireCollaborators() const {
    if (view == nullptr || dataSource == nullptr) {
        programStop(QStringLiteral("The preferences presenter lacks its view or data source."));
    }
}

QStringList PreferencesPresenter::sorted(const QSet<QString>& extensions) {
    QStringList list(extensions.cbegin(), extensions.cend());
    std::sort(list.begin(), list.end());
    return list;
}

void PreferencesPresenter::display() {
    requireCollaborators();
    view->displayPlainTextFileExtensions(sorted(dataSource->plainTextFileExtensions()));
}

QStringList PreferencesPresenter::filterNewExtensions(const QStringList& candidates) {
    requireCollaborators();
    const QSet<QString> listed = dataSource->plainTextFileExtensions();
    const QSet<QString> reserved = dataSource->reservedFileExtensions();
    // What file monitoring takes as a plain-text extension: 1 to 16 of a-z, 0-9, "_", "+" and "-".
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_+-]{1,16}$"));
    QStringList accepted;
    for (const QString& candidate : candidates) {
        const QString extension = candidate.toLower();
        if (valid.match(extension).hasMatch() && !listed.contains(extension) &&
            !reserved.contains(extension) && !accepted.contains(extension)) {
            accepted.append(extension);
        }
    }
    return accepted;
}

void PreferencesPresenter::updateExtensions(const QStringList& extensions) {
    requireCollaborators();
    const QSet<QString> reserved = dataSource->reservedFileExtensions();
    QSet<QString> kept;
    for (const QString& extension : extensions) {
        if (!reserved.contains(extension)) {
            kept.insert(extension);
        }
    }
    dataSource->setPlainTextFileExtensions(kept);
    view->displayPlainTextFileExtensions(sorted(kept));
}
