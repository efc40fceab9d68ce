#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// Installs the program's translations for a locale: the English plural forms always, the language's own
// file on top of them, and Qt's own texts (its dialogs' buttons and labels) only in a language the program
// has a file of its own for, so that a window never mixes two languages; dates and numbers follow the
// locale either way. Files are read from the install folder
// (share/penmark/translations beside the program's bin folder) and else from the copies compiled in.
// Main thread only.
class PMKTranslations {
public:
    // The folder the installed program reads; empty when not known yet (no application object).
    static QString installFolder();
    // The copies compiled into the program.
    static QString compiledInFolder();
    // Installs the translators on the application, which owns them. Answers the files that were loaded.
    static QStringList install(QCoreApplication& application, const QLocale& locale = QLocale());
    // Same, with the folders to look in, first one first.
    static QStringList install(QCoreApplication& application, const QLocale& locale,
                               const QStringList& folders);
    // Same, with the folder of Qt's own translations (Qt's translations path in the other forms).
    static QStringList install(QCoreApplication& application, const QLocale& locale,
                               const QStringList& folders, const QString& qtFolder);
};
