#include "translations/PMKTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "penmark-translations-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

TEST(TranslationsTest, EnglishPluralFormsComeUnderEveryLanguageAndTheLanguagesOwnFileOnTop) {
    QCoreApplication& app = application();
    const QString compiledIn = PMKTranslations::compiledInFolder();
    const QString english = compiledIn + QStringLiteral("/penmark_en.qm");
    ASSERT_TRUE(QFile::exists(english));

    // A language without a file of its own reads the English forms.
    QStringList loaded =
        PMKTranslations::install(app, QLocale(QLocale::French, QLocale::France), {compiledIn});
    ASSERT_FALSE(loaded.isEmpty());
    EXPECT_EQ(loaded.front(), english);
    EXPECT_FALSE(loaded.join(u' ').contains(QStringLiteral("penmark_fr")));
    for (const auto& [count, text] :
         {std::pair{1, "1 word"}, std::pair{2, "2 words"}, std::pair{0, "0 words"}}) {
        EXPECT_EQ(QCoreApplication::translate("PMKLabelFormatter", "%Ln word(s)", nullptr, count),
                  QString::fromUtf8(text));
    }

    // The install folder comes before the copies compiled in; the language's own file is loaded on top.
    QTemporaryDir installed;
    ASSERT_TRUE(QFile::copy(english, installed.filePath("penmark_en.qm")));
    ASSERT_TRUE(QFile::copy(english, installed.filePath("penmark_de.qm")));
    loaded = PMKTranslations::install(app, QLocale(QLocale::German, QLocale::Germany),
                                      {installed.path(), compiledIn});
    ASSERT_GE(loaded.size(), 2);
    EXPECT_EQ(loaded[0], installed.filePath("penmark_en.qm"));
    EXPECT_EQ(loaded[1], installed.filePath("penmark_de.qm"));
}

// Qt's own texts (a file dialog's "Look in:", "Cancel") come only in a language Penmark speaks: a German
// desktop without Penmark's German reads one language in each window, English.
TEST(TranslationsTest, QtsOwnTextsOnlyInALanguageTheProgramSpeaks) {
    QCoreApplication& app = application();
    const QString english = PMKTranslations::compiledInFolder() + QStringLiteral("/penmark_en.qm");
    QTemporaryDir qt;
    QTemporaryDir own;
    for (const char* name : {"qtbase_de.qm", "qtbase_fr.qm"}) {
        ASSERT_TRUE(QFile::copy(english, qt.filePath(QString::fromLatin1(name))));
    }
    ASSERT_TRUE(QFile::copy(english, own.filePath("penmark_en.qm")));

    QStringList loaded =
        PMKTranslations::install(app, QLocale(QLocale::German, QLocale::Germany), {own.path()}, qt.path());
    EXPECT_EQ(loaded, QStringList{own.filePath("penmark_en.qm")});

    ASSERT_TRUE(QFile::copy(english, own.filePath("penmark_fr.qm")));
    loaded =
        PMKTranslations::install(app, QLocale(QLocale::French, QLocale::Canada), {own.path()}, qt.path());
    EXPECT_EQ(loaded, (QStringList{own.filePath("penmark_en.qm"), own.filePath("penmark_fr.qm"),
                                   qt.filePath("qtbase_fr.qm")}));
}

} // namespace
