#include "translations/PMKTranslations.h"

#include <QCoreApplication>
#include <QDir>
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
    Q_INIT_RESOURCE(penmark_translations);
    QStringList loaded;
    // The English plural forms come first: a language without its own file still reads "1 word".
    const QString english = load(application, QLocale(QLocale::English), QStringLiteral("penmark"), folders);
    if (!english.isEmpty()) {
        loaded << english;
    }
    if (locale.language() != QLocale::English && locale.language() != QLocale::C) {
        // Installed later, asked first.
        if (const QString own = load(application, locale, QStringLiteral("penmark"), folders);
            !own.isEmpty() && own != english) {
            loaded << own;
        }
        if (const QString qt = load(application, locale, QStringLiteral("qtbase"),
                                    {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
            !qt.isEmpty()) {
            loaded << qt;
        }
    }
    return loaded;
}
