#include "translations/PMKTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

// Loads the file for the locale from the first folder that has one; the translator is the application's.
QString load(QCoreApplication& application, const QLocale& locale, const QString& name,
             const QStringList& folders) {
    for (const QString& folder : folders) {
        auto translator = std::make_unique<QTranslator>(&application);
        if (translator->load(locale, name, QStringLiteral("_"), folder)) {
            const QString file = translator->filePath();
            QCoreApplication::installTranslator(translator.release());
            return file;
        }
    }
    return {};
}

} // namespace

QString PMKTranslations::compiledInFolder() {
    return QStringLiteral(":/Penmark/translations");
}

QString PMKTranslations::installFolder() {
    if (QCoreApplication::instance() == nullptr) {
        return {};
    }
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QStringLiteral(PENMARK_TRANSLATIONS_FROM_PROGRAM));
}

QStringList PMKTranslations::install(QCoreApplication& application, const QLocale& locale) {
    QStringList folders;
    if (const QString installed = installFolder(); !installed.isEmpty()) {
        folders << installed;
    }
    folders << compiledInFolder();
    return install(application, locale, folders);
}

QStringList PMKTranslations::install(QCoreApplication& application, const QLocale& locale,
                                     const QStringList& folders) {
    return install(application, locale, folders, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QStringList PMKTranslations::install(QCoreApplication& application, const QLocale& locale,
                                     const QStringList& folders, const QString& qtFolder) {
    Q_INIT_RESOURCE(penmark_translations);
    QStringList loaded;
    // The English plural forms come first: a language without its own file still reads "1 word".
    const QString english = load(application, QLocale(QLocale::English), QStringLiteral("penmark"), folders);
    if (!english.isEmpty()) {
        loaded << english;
    }
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) {
        return loaded;
    }
    // Installed later, asked first.
    const QString own = load(application, locale, QStringLiteral("penmark"), folders);
    if (own.isEmpty() || own == english) {
        // Qt's dialogs stay in English beside the program's English texts.
        return loaded;
    }
    loaded << own;
    // Qt's texts in the language of the file found ("penmark_de.qm"), which the locale's list of
    // languages may have reached past its first.
    const QString language = QFileInfo(own).completeBaseName().mid(int(qstrlen("penmark_")));
    if (const QString qt = load(application, QLocale(language), QStringLiteral("qtbase"), {qtFolder});
        !qt.isEmpty()) {
        loaded << qt;
    }
    return loaded;
}
