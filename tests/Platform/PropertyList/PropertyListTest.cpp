#include "Platform/PropertyList/AtomicFileWriter.h"
#include "Platform/PropertyList/PrivateDirectory.h"
#include "Platform/PropertyList/PropertyListDictionaryDocument.h"
#include "Platform/PropertyList/PropertyListDictionaryIndex.h"
#include "Platform/PropertyList/PropertyListFile.h"
#include "Platform/PropertyList/PropertyListReader.h"
#include "Platform/PropertyList/PropertyListWriter.h"
#include "tests/Platform/PropertyList/PlistlibRoundTrip.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QVariantMap sampleValues() {
    QVariantList counts;
    for (quint64 i = 0; i < 24; ++i) {
        counts.append(i * 1000);
    }
    return {
        {"2021-03-05", QVariantList{QVariantMap{{"id", "org.example.Writer"}, {"counts", counts}}}},
        {"empty dict", QVariantMap{}},
        {"empty array", QVariantList{}},
        {"name & <markup> \"quoted\" 'single' é 漢字 🙂", QStringLiteral("Ünïcødé 🙂 & <b>")},
        {"max unsigned", QVariant(quint64{18446744073709551615ULL})},
        {"min signed", QVariant(qint64{-9223372036854775807LL - 1})},
        {"zero", QVariant(quint64{0})},
        {"real", 2.5},
        {"yes", true},
        {"no", false},
        {"date", QDateTime(QDate(2021, 3, 5), QTime(13, 45, 7), QTimeZone::utc())},
        {"data", QByteArray("\x00\x01\x02binary\xff", 10)},
        {"long data", QByteArray(200, 'x')},
        {"string with spaces", QStringLiteral("  leading and trailing  \n")},
    };
}

// Compares two values the way a property list sees them: integers by number, whatever their C++ type.
::testing::AssertionResult samePropertyList(const QVariant& expected, const QVariant& actual,
                                            const QString& where = QStringLiteral("/")) {
    const auto isInteger = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
        }
    };
    if (isInteger(expected) && isInteger(actual)) {
        const bool negative = expected.toLongLong() < 0;
        if (negative != (actual.toLongLong() < 0) ||
            (negative ? expected.toLongLong() != actual.toLongLong()
                      : expected.toULongLong() != actual.toULongLong())) {
            return ::testing::AssertionFailure() << where.toStdString() << ": integers differ";
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.typeId() != actual.typeId()) {
        return ::testing::AssertionFailure()
               << where.toStdString() << ": " << expected.typeName() << " vs " << actual.typeName();
    }
    if (expected.typeId() == QMetaType::QVariantMap) {
        const auto a = expected.toMap(), b = actual.toMap();
        if (a.keys() != b.keys()) {
            return ::testing::AssertionFailure() << where.toStdString() << ": keys differ";
        }
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            auto r = samePropertyList(it.value(), b.value(it.key()), where + it.key() + u'/');
            if (!r) {
                return r;
            }
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.typeId() == QMetaType::QVariantList) {
        const auto a = expected.toList(), b = actual.toList();
        if (a.size() != b.size()) {
            return ::testing::AssertionFailure() << where.toStdString() << ": lengths differ";
        }
        for (qsizetype i = 0; i < a.size(); ++i) {
            auto r = samePropertyList(a[i], b[i], where + QString::number(i) + u'/');
            if (!r) {
                return r;
            }
        }
        return ::testing::AssertionSuccess();
    }
    if (expected != actual) {
        return ::testing::AssertionFailure()
               << where.toStdString() << ": " << expected.toString().toStdString() << " vs "
               << actual.toString().toStdString();
    }
    return ::testing::AssertionSuccess();
}

class PropertyListTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    static QByteArray document(const char* body) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">") + body +
               "</plist>";
    }
};

TEST_F(PropertyListTest, ValuesSurviveOurOwnRoundTrip) {
    const QVariantMap values = sampleValues();
    const auto xml = PropertyListWriter::toXml(values);
    ASSERT_TRUE(xml);
    const auto back = PropertyListReader::fromXml(*xml);
    ASSERT_TRUE(back);
    EXPECT_TRUE(samePropertyList(values, *back));
}

TEST_F(PropertyListTest, PythonPlistlibReadsWhatWeWriteAndWeReadWhatItWrites) {
    const QVariantMap values = sampleValues();
    ASSERT_TRUE(PropertyListFile::write(path("ours.plist"), values));
    const QString failure = plistlibRoundTrip(path("ours.plist"), path("python.plist"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    const auto python = PropertyListFile::read(path("python.plist"));
    ASSERT_EQ(python.state, PropertyListFile::State::Read) << python.error.toStdString();
    EXPECT_TRUE(samePropertyList(values, python.dictionary));
}

TEST_F(PropertyListTest, WritesTheStandardLayout) {
    const auto xml =
        PropertyListWriter::toXml(QVariantMap{{"a", QVariantList{quint64{1}}}, {"b", QVariantMap{}}});
    ASSERT_TRUE(xml);
    EXPECT_EQ(*xml, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                               "<plist version=\"1.0\">\n"
                               "<dict>\n"
                               "\t<key>a</key>\n"
                               "\t<array>\n"
                               "\t\t<integer>1</integer>\n"
                               "\t</array>\n"
                               "\t<key>b</key>\n"
                               "\t<dict/>\n"
                               "</dict>\n"
                               "</plist>\n"));
}

TEST_F(PropertyListTest, DropsCharactersXmlCannotHoldFromStringsAndKeys) {
    const QString dirty =
        QStringLiteral("Wr\x01it\x1b") + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("er\t🙂");
    const auto xml = PropertyListWriter::toXml(QVariantMap{{dirty, dirty}});
    ASSERT_TRUE(xml);
    const auto back = PropertyListReader::fromXml(*xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toMap(), (QVariantMap{{QStringLiteral("Writer\t🙂"), QStringLiteral("Writer\t🙂")}}));
}

TEST_F(PropertyListTest, RefusesValuesThatAreNotPropertyListTypes) {
    for (const QVariant& bad : {QVariant(), QVariant(QDate(2021, 1, 1)), QVariant(QDateTime()),
                                QVariant(QVariantMap{{"nested", QVariantList{QVariant(QTime(1, 2))}}})}) {
        QString error;
        EXPECT_FALSE(PropertyListWriter::toXml(bad, &error)) << bad.typeName();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(PropertyListTest, ReadsWhatOtherWritersProduce) {
    const auto value = PropertyListReader::fromXml(document("<dict><key>n</key><integer> 0x1F </integer>"
                                                            "<key>neg</key><integer>-5</integer>"
                                                            "<key>d</key><data>AAEC\n  Aw==</data>"
                                                            "<key>t</key><date>2020-01-02T03:04:05Z</date>"
                                                            "<key>s</key><string>a &amp; b &#x263A;</string>"
                                                            "<key>e</key><string/></dict>"));
    ASSERT_TRUE(value);
    const QVariantMap map = value->toMap();
    EXPECT_EQ(map["n"].toULongLong(), 31u);
    EXPECT_EQ(map["neg"].toLongLong(), -5);
    EXPECT_EQ(map["d"].toByteArray(), QByteArray("\x00\x01\x02\x03", 4));
    EXPECT_EQ(map["t"].toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
    EXPECT_EQ(map["s"].toString(), QStringLiteral("a & b ☺"));
    EXPECT_EQ(map["e"].toString(), QString());
}

TEST_F(PropertyListTest, RefusesDocumentsThatAreNotPropertyLists) {
    const QByteArray deep = QByteArray("<array>").repeated(PropertyListReader::maximumDepth + 2) +
                            QByteArray("</array>").repeated(PropertyListReader::maximumDepth + 2);
    const QList<std::pair<const char*, QByteArray>> cases = {
        {"garbage", "this is not xml at all"},
        {"empty", ""},
        {"truncated", document("<dict><key>a</key><array><integer>1</integer>").chopped(8)},
        {"unknown element", document("<dict><key>a</key><object/></dict>")},
        {"key without value", document("<dict><key>a</key></dict>")},
        {"value without key", document("<dict><string>a</string></dict>")},
        {"integer above 64 bits", document("<integer>18446744073709551616</integer>")},
        {"integer below 64 bits", document("<integer>-9223372036854775809</integer>")},
        {"integer with letters", document("<integer>12abc</integer>")},
        {"bad base64", document("<data>@@@@</data>")},
        {"bad date", document("<date>yesterday</date>")},
        {"two roots", document("<true/><false/>")},
        {"stray text", document("<dict>text<key>a</key><true/></dict>")},
        {"nested too deeply", document(deep.constData())},
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
         "<plist><string>&b;&b;&b;</string></plist>"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<plist><string>&x;</string></plist>"},
        {"undeclared entity", document("<string>&nothing;</string>")},
        {"system document type with an undeclared entity",
         "<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"http://example.com/x.dtd\">"
         "<plist><dict><key>k</key><string>&xxe;</string></dict></plist>"},
        {"standard document type with an undeclared entity",
         "<?xml version=\"1.0\"?><!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"><plist><string>a&xxe;b</string></plist>"},
        {"another document type", "<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"file:///etc/passwd\">"
                                  "<plist><string>a</string></plist>"},
    };
    for (const auto& [name, xml] : cases) {
        QString error;
        EXPECT_FALSE(PropertyListReader::fromXml(xml, &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
}

TEST_F(PropertyListTest, ReadsTheStandardDocumentTypesHoweverTheyAreSpaced) {
    for (const char* doctype : {"<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">",
                                "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">",
                                "<!DOCTYPE plist  PUBLIC \"-//Apple//DTD PLIST "
                                "1.0//EN\"\n\t\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\" >"}) {
        const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + doctype +
                               "\n<plist version=\"1.0\"><string>a &amp; b</string></plist>";
        QString error;
        const auto value = PropertyListReader::fromXml(xml, &error);
        ASSERT_TRUE(value) << doctype << ": " << error.toStdString();
        EXPECT_EQ(value->toString(), "a & b");
    }
}

TEST_F(PropertyListTest, FileReadTellsMissingFromDamaged) {
    EXPECT_EQ(PropertyListFile::read(path("absent.plist")).state, PropertyListFile::State::Missing);

    const QList<std::pair<const char*, QByteArray>> damaged = {
        {"garbage.plist", "garbage"}, {"empty.plist", ""}, {"array.plist", document("<array/>")}};
    for (const auto& [name, bytes] : damaged) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const auto contents = PropertyListFile::read(path(name));
        EXPECT_EQ(contents.state, PropertyListFile::State::Damaged) << name;
        EXPECT_TRUE(contents.dictionary.isEmpty()) << name;
    }
    QDir(dir.path()).mkdir("folder.plist");
    EXPECT_EQ(PropertyListFile::read(path("folder.plist")).state, PropertyListFile::State::Damaged);
}

TEST_F(PropertyListTest, SpecialFilesReadAsDamagedWithoutBlockingOrReadingWithoutEnd) {
    // A FIFO would block an ordinary open until a writer came; a device reads without end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.plist")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.plist")));
    ASSERT_TRUE(QFile::link("/dev/null", path("null.plist")));
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling.plist")));
    for (const char* name : {"fifo.plist", "zero.plist", "null.plist"}) {
        const auto bytes = PropertyListFile::readBytes(path(name));
        EXPECT_EQ(bytes.state, PropertyListFile::State::Damaged) << name;
        EXPECT_TRUE(bytes.bytes.isEmpty()) << name;
        EXPECT_TRUE(bytes.error.contains("not a regular file")) << name << bytes.error.toStdString();
    }
    EXPECT_EQ(PropertyListFile::read(path("dangling.plist")).state, PropertyListFile::State::Missing);

    // Moving aside renames the special file itself, never what a link points at.
    const QString moved = PropertyListFile::moveAside(path("zero.plist"));
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_TRUE(QFileInfo(moved).isSymLink());
    EXPECT_TRUE(QFileInfo::exists("/dev/zero"));
}

TEST_F(PropertyListTest, WritingThroughALinkReplacesItsTargetAndKeepsTheLink) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("dotfiles"));
    const QString target = path("dotfiles/word_count_stats.plist");
    ASSERT_TRUE(PropertyListFile::write(target, {{"2021-01-01", 1}}));
    ASSERT_TRUE(QFile::link(target, path("word_count_stats.plist")));
    EXPECT_EQ(PropertyListFile::read(path("word_count_stats.plist")).dictionary.value("2021-01-01"), 1);

    ASSERT_TRUE(PropertyListFile::write(path("word_count_stats.plist"), {{"2021-01-01", 2}}));
    EXPECT_TRUE(QFileInfo(path("word_count_stats.plist")).isSymLink());
    EXPECT_EQ(PropertyListFile::read(target).dictionary.value("2021-01-01"), 2);
    EXPECT_EQ(QDir(path("dotfiles")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"word_count_stats.plist"});
}

TEST_F(PropertyListTest, LeftoversOfInterruptedWritesAreRemovedAndNothingElse) {
    const QString file = path("app_records.plist");
    ASSERT_TRUE(AtomicFileWriter::write(file, "records"));
    const QStringList leftovers = {".app_records.plist.tmp-a1B2c3", ".app_records.plist.tmp-XXXXXX"};
    const QStringList kept = {".app_records.plist.tmp-short", ".other.plist.tmp-a1B2c3",
                              "app_records.plist.damaged-20210101T000000Z", ".app_records.plist.tmp-folder"};
    for (const QString& name : leftovers + kept.mid(0, 3)) {
        ASSERT_TRUE(AtomicFileWriter::write(path(name), "partial"));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(".app_records.plist.tmp-folder"));

    EXPECT_EQ(AtomicFileWriter::removeLeftovers(file), 2);
    QStringList expected = kept + QStringList{"app_records.plist"};
    expected.sort();
    QStringList present = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    present.sort();
    EXPECT_EQ(present, expected);
    EXPECT_EQ(AtomicFileWriter::removeLeftovers(file), 0);
}

TEST_F(PropertyListTest, MoveAsideKeepsTheBytesUnderAFreshName) {
    const QString file = path("word_count_stats.plist");
    for (int round = 0; round < 2; ++round) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("damaged " + QByteArray::number(round));
        out.close();
        const QString moved = PropertyListFile::moveAside(file);
        ASSERT_FALSE(moved.isEmpty());
        EXPECT_TRUE(QFileInfo(moved).fileName().startsWith("word_count_stats.plist.damaged-"));
        EXPECT_FALSE(QFileInfo::exists(file));
        QFile in(moved);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), "damaged " + QByteArray::number(round));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(PropertyListTest, CopyAsideKeepsTheBytesOfNowWhileTheFileIsWrittenAgain) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("dotfiles"));
    const QString target = path("dotfiles/app_records.plist");
    ASSERT_TRUE(AtomicFileWriter::write(target, "as it was"));
    const QString file = path("app_records.plist");
    ASSERT_TRUE(
        QFile::link(target, file)); // NOLINT(readability-suspicious-call-argument): the link is "file"

    const QString copy = PropertyListFile::copyAside(file);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith("app_records.plist.damaged-"));
    EXPECT_FALSE(QFileInfo(copy).isSymLink());
    ASSERT_TRUE(AtomicFileWriter::write(file, "written again"));
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "as it was");
    QFile current(target);
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    EXPECT_EQ(current.readAll(), "written again");
    EXPECT_TRUE(PropertyListFile::copyAside(path("absent.plist")).isEmpty());
}

TEST_F(PropertyListTest, AtomicWriteReplacesWithAPrivateFileAndLeavesNoTemporaryFile) {
    const QString file = path("records.plist");
    ASSERT_TRUE(AtomicFileWriter::write(file, "first"));
    ASSERT_TRUE(AtomicFileWriter::write(file, "second"));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), "second");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"records.plist"});
}

TEST_F(PropertyListTest, FailedWritesLeaveTheOldFileAndSayWhy) {
    const QString file = path("records.plist");
    ASSERT_TRUE(AtomicFileWriter::write(file, "old"));
    QString error;
    EXPECT_FALSE(AtomicFileWriter::write(path("missing-folder/records.plist"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(AtomicFileWriter::write(QStringLiteral("records.plist"), "relative"));
    EXPECT_FALSE(AtomicFileWriter::write(QString(), "empty"));
    EXPECT_FALSE(PropertyListFile::write(file, QVariantMap{{"bad", QVariant(QDate(2020, 1, 1))}}));

    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), "old");
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("records.plist")));
}

TEST_F(PropertyListTest, PrivateDirectoryCreatesMissingFoldersOwnerOnly) {
    const QString folder = path("a/b/Penmark");
    ASSERT_TRUE(PrivateDirectory::ensure(folder));
    for (const QString& created : {path("a"), path("a/b"), folder}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(created).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << created.toStdString();
    }
    EXPECT_TRUE(PrivateDirectory::ensure(folder));

    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(PrivateDirectory::ensure(path("file/sub")));
    EXPECT_FALSE(PrivateDirectory::ensure(QStringLiteral("relative/folder")));
    EXPECT_FALSE(PrivateDirectory::ensure(QString()));
}

// The account tests hand folders to: "nobody" on Debian.
constexpr uid_t otherAccount = 65534;

TEST_F(PropertyListTest, PrivateDirectoryTightensOurOwnFolderAndRefusesAnotherAccounts) {
    const QString open = path("open/Penmark");
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_TRUE(PrivateDirectory::ensure(open));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(open).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link to a folder of our own is followed, and its folder made private too.
    const QString ownTarget = path("own-target");
    ASSERT_TRUE(QDir().mkpath(ownTarget));
    ASSERT_EQ(::chmod(QFile::encodeName(ownTarget).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(ownTarget, path("linked")));
    EXPECT_TRUE(PrivateDirectory::ensure(path("linked")));
    ASSERT_EQ(::stat(QFile::encodeName(ownTarget).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Another account's folder, or a link to it, is never used (root included: owners are compared).
    const QString foreign = path("foreign/Penmark");
    ASSERT_TRUE(QDir().mkpath(foreign));
    ASSERT_EQ(::chmod(QFile::encodeName(path("foreign")).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0777), 0);
    if (::chown(QFile::encodeName(foreign).constData(), otherAccount, otherAccount) != 0) {
        GTEST_SKIP() << "this account cannot give a folder to another account";
    }
    ASSERT_TRUE(QFile::link(foreign, path("link-to-foreign")));
    for (const QString& refused : {foreign, path("link-to-foreign")}) {
        QString error;
        EXPECT_FALSE(PrivateDirectory::ensure(refused, &error)) << refused.toStdString();
        EXPECT_TRUE(error.contains("belongs to another account")) << error.toStdString();
        EXPECT_TRUE(error.contains(refused)) << error.toStdString();
    }
    ASSERT_EQ(::stat(QFile::encodeName(foreign).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0777u); // left as it is: not ours to change

    // A link planted by another account is refused even when it leads to a folder of ours.
    ASSERT_TRUE(QFile::link(ownTarget, path("planted")));
    ASSERT_EQ(::lchown(QFile::encodeName(path("planted")).constData(), otherAccount, otherAccount), 0);
    EXPECT_FALSE(PrivateDirectory::ensure(path("planted")));
}

} // namespace

namespace {

TEST(PropertyListDictionaryDocumentTest, MergedDocumentsAreTheBytesOfTheWholeDictionary) {
    QVariantMap expected{{"2021-01-02", QVariantList{quint64{2}}}, {"b & <c>", QStringLiteral("x")}};
    auto document = PropertyListDictionaryDocument::encode(expected);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->bytes(), *PropertyListWriter::toXml(expected));

    const QList<std::pair<QVariantMap, QStringList>> steps = {
        {{{"2021-01-01", QVariantList{}}}, {}},           // before the first key
        {{{"2021-01-02", QVariantMap{{"id", "a"}}}}, {}}, // replaces in place
        {{{"zzz", true}, {"2021-01-03", 3.5}}, {}},       // several, at the end
        {{}, {"b & <c>", "absent"}},                      // removals
        {{{"2021-01-01", QByteArray("data")}}, {"2021-01-02", "zzz", "2021-01-03"}},
    };
    for (const auto& [entries, removed] : steps) {
        ASSERT_TRUE(document->apply(entries, removed));
        for (const QString& key : removed) {
            expected.remove(key);
        }
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            expected.insert(it.key(), it.value());
        }
        EXPECT_EQ(document->bytes(), *PropertyListWriter::toXml(expected));
        EXPECT_EQ(document->count(), expected.size());
    }
    EXPECT_TRUE(document->contains("2021-01-01"));
    EXPECT_FALSE(document->contains("zzz"));

    ASSERT_TRUE(document->apply({}, {"2021-01-01"}));
    EXPECT_EQ(document->bytes(), *PropertyListWriter::toXml(QVariantMap()));

    const QByteArray before = document->bytes();
    EXPECT_FALSE(document->apply({{"a", QVariantList{1, QVariant(QDate(2020, 1, 1))}}}));
    EXPECT_EQ(document->bytes(), before);
}

// Counts are read on a path of their own; every other spelling of an integer goes the general way.
TEST(PropertyListReaderQuickPathTest, ReadsEverySpellingOfAnIntegerAsTheGeneralReaderDoes) {
    const QList<QByteArray> integers = {"0",
                                        "007",
                                        "123456789012345678",
                                        "1234567890123456789",
                                        "18446744073709551615",
                                        " 5",
                                        "5 ",
                                        "+5",
                                        "-5",
                                        "0x1f",
                                        "\n42\n"};
    for (const QByteArray& text : integers) {
        const QByteArray xml =
            "<plist><array><integer>" + text + "</integer><integer>7</integer></array></plist>";
        const auto general = PropertyListReader::generalFromXml(xml);
        ASSERT_TRUE(general) << text.constData();
        const auto read = PropertyListReader::fromXml(xml);
        ASSERT_TRUE(read) << text.constData();
        EXPECT_TRUE(samePropertyList(*read, *general)) << text.constData();
        if (const auto quick = PropertyListReader::quickFromXml(xml)) {
            EXPECT_TRUE(samePropertyList(*quick, *general)) << text.constData();
        }
    }
    for (const QByteArray& text : QList<QByteArray>{"", "12a", "99999999999999999999", "1</integer"}) {
        EXPECT_FALSE(PropertyListReader::fromXml("<plist><integer>" + text + "</integer></plist>"))
            << text.constData();
    }
}

TEST(PropertyListReaderQuickPathTest, AgreesWithTheGeneralReaderOnUnusualButValidDocuments) {
    const QList<QByteArray> documents = {
        QByteArray("<?xml version=\"1.0\"?>\n<!-- a comment -->\n") +
            "<plist><dict><key>a</key><string>x</string></dict></plist>",
        "<plist version=\"1.0\"><array><string><![CDATA[<raw> & text]]></string></array></plist>",
        "<plist><string>line\r\nbreak</string></plist>",
        "<plist>\n<dict>\n<key/>\n<string/>\n<key>n</key>\n<integer>-0</integer>\n</dict>\n</plist>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><string>caf\xe9</string></plist>",
        "<plist><string>&#233;&#x1F642;&quot;&apos;</string></plist>",
    };
    const QList<QVariant> expected = {
        QVariantMap{{"a", "x"}},       QVariantList{"<raw> & text"},
        QStringLiteral("line\nbreak"), QVariantMap{{"", QString()}, {"n", quint64{0}}},
        QString::fromUtf8("café"),     QString::fromUtf8("é🙂\"'"),
    };
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const auto value = PropertyListReader::fromXml(documents[i]);
        ASSERT_TRUE(value) << i;
        EXPECT_EQ(*value, expected[i]) << i;
        if (const auto quick = PropertyListReader::quickFromXml(documents[i])) {
            EXPECT_TRUE(samePropertyList(*quick, *value)) << i;
        }
    }
    // The writer's own layout is what the quick reader is for: it reads it, to the general reader's value.
    const QByteArray written = *PropertyListWriter::toXml(
        QVariantMap{{"d", QVariantList{quint64{1}, qint64{-2}, 2.5, true, QByteArray("\x01\x02"),
                                       QDateTime(QDate(2021, 3, 5), QTime(10, 0), QTimeZone::utc())}},
                    {"s", QStringLiteral("a&b <\u00e9>")},
                    {"", QVariantMap()}});
    const auto quick = PropertyListReader::quickFromXml(written);
    ASSERT_TRUE(quick);
    EXPECT_TRUE(samePropertyList(*quick, *PropertyListReader::generalFromXml(written)));
    // Invalid UTF-8 and forbidden characters are refused whichever way the document is read.
    EXPECT_FALSE(PropertyListReader::fromXml("<plist><string>\xff\xfe</string></plist>"));
    EXPECT_FALSE(PropertyListReader::fromXml("<plist><string>a\x01</string></plist>"));
    EXPECT_FALSE(PropertyListReader::fromXml("<plist><string>&#1;</string></plist>"));
    // A sequence cut off at the end of a text, with or without a reference before it.
    EXPECT_FALSE(PropertyListReader::fromXml("<plist><string>ab\xe2</string></plist>"));
    EXPECT_FALSE(PropertyListReader::fromXml("<plist><dict><key>a&amp;\xe2</key><true/></dict></plist>"));
    EXPECT_FALSE(PropertyListReader::fromXml("<plist><string>a</strong></plist>"));
    // A damaged declaration, document type or root tag is the general reader's to refuse.
    for (const char* damaged :
         {"<?xml ve\x97\x8c\x96\x90n=\"0.0\" encodi\xbag=\"UTF-8\"?>\n<plist><dict/></plist>",
          "<!DOCTYPE \x97>\n<plist><dict/></plist>", "<plist \x97=\"1\"><dict/></plist>",
          "  <?xml version=\"1.0\"?><plist><dict/></plist>"}) {
        EXPECT_FALSE(PropertyListReader::quickFromXml(damaged)) << damaged;
        EXPECT_FALSE(PropertyListReader::fromXml(damaged)) << damaged;
    }
}

} // namespace

namespace {

TEST(PropertyListDictionaryDocumentTest, AdoptsOnlyItsOwnLayoutAndDecodesSingleEntries) {
    const QVariantMap dictionary = sampleValues();
    const QByteArray bytes = *PropertyListWriter::toXml(dictionary);
    const auto adopted = PropertyListDictionaryDocument::adopt(bytes);
    ASSERT_TRUE(adopted);
    EXPECT_EQ(adopted->bytes(), bytes);
    EXPECT_EQ(adopted->count(), dictionary.size());
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const auto value = adopted->value(it.key());
        ASSERT_TRUE(value) << it.key().toStdString();
        EXPECT_TRUE(samePropertyList(it.value(), *value, it.key()));
    }
    EXPECT_FALSE(adopted->value("absent"));
    EXPECT_TRUE(PropertyListDictionaryDocument::adopt(*PropertyListWriter::toXml(QVariantMap())));

    auto withKeys = [](const char* body) {
        return PropertyListWriter::header() + QByteArray("<dict>\n") + body + "</dict>\n" +
               PropertyListWriter::footer();
    };
    const QList<std::pair<const char*, QByteArray>> refused = {
        {"another layout", "<plist><dict><key>a</key><true/></dict></plist>"},
        {"keys out of order", withKeys("\t<key>b</key>\n\t<true/>\n\t<key>a</key>\n\t<true/>\n")},
        {"repeated key", withKeys("\t<key>a</key>\n\t<true/>\n\t<key>a</key>\n\t<true/>\n")},
        {"damaged value", withKeys("\t<key>a</key>\n\t<integer>x</integer>\n")},
        {"truncated value", withKeys("\t<key>a</key>\n\t<array>\n")},
        {"value without key", withKeys("\t<true/>\n")},
    };
    for (const auto& [name, document] : refused) {
        EXPECT_FALSE(PropertyListDictionaryDocument::adopt(document)) << name;
    }
}

} // namespace

namespace {

TEST(PropertyListReaderRobustnessTest, TruncatedAndScribbledDocumentsNeverReadAsSomethingElse) {
    const QVariantMap original{
        {"2021-03-05", QVariantList{QVariantMap{{"id", "a&b"}, {"counts", QVariantList{1, 2}}}}},
        {"k", QStringLiteral("é <x>")},
        {"t", true}};
    const QByteArray document = *PropertyListWriter::toXml(original);
    const qsizetype complete = document.indexOf("</plist>") + 8;
    for (qsizetype length = 0; length < document.size(); ++length) {
        const auto value = PropertyListReader::fromXml(document.left(length));
        if (length < complete) {
            EXPECT_FALSE(value) << "prefix of " << length << " bytes was read";
        } else {
            EXPECT_EQ(value->toMap(), PropertyListReader::fromXml(document)->toMap());
        }
    }
    // Scribbled bytes either make the document unreadable or still read as a property list; the
    // layout-bound pieces agree with the whole-document reader about which.
    for (qsizetype i = 0; i < document.size(); ++i) {
        for (char scribble : {'<', '>', '&', '\x01', 'x', '/', '\xff'}) {
            QByteArray damaged = document;
            damaged[i] = scribble;
            const bool whole = PropertyListReader::fromXml(damaged).has_value();
            const bool adopted = PropertyListDictionaryDocument::adopt(damaged).has_value();
            EXPECT_TRUE(whole || !adopted) << "byte " << i << " scribbled with " << int(scribble);
        }
    }
}

} // namespace

// The index finds every entry of a written document without decoding it, and each entry decodes alone to
// the value written, even when a string holds the text that begins an entry. A document in another
// layout, or an entry asked for by another key, gets no answer (left to a full read).
TEST(PropertyListDictionaryIndexTest, FindsEachEntryOfTheWritersLayoutAndNothingElse) {
    const QVariantMap dictionary{
        {"2021-01-01", QVariantList{QVariantMap{{"id", "a <key>b</key>\t"}, {"counts", QVariantList{1, 2}}}}},
        {"2021-01-02", QVariantList{}},
        {"2021-01-03", QVariantMap{{"nested", QVariantMap{{"key", "value"}}}}},
        {"Terminal & <Co>", 7}};
    const QByteArray document = *PropertyListWriter::toXml(dictionary);
    const auto index = PropertyListDictionaryIndex::scan(document);
    ASSERT_TRUE(index);
    ASSERT_EQ(index->entries().size(), std::size_t(dictionary.size()));
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const auto* entry = index->find(it.key());
        ASSERT_TRUE(entry) << it.key().toStdString();
        EXPECT_EQ(entry->emptyArray, it.key() == "2021-01-02");
        const QByteArray bytes = document.mid(entry->begin, entry->length);
        EXPECT_EQ(PropertyListDictionaryIndex::decodeEntry(bytes, it.key()), it.value());
        EXPECT_FALSE(PropertyListDictionaryIndex::decodeEntry(bytes, "another key"));
    }
    EXPECT_FALSE(index->find("2021-01-04"));
    EXPECT_TRUE(
        PropertyListDictionaryIndex::scan(*PropertyListWriter::toXml(QVariantMap{}))->entries().empty());

    for (const QByteArray& other :
         {QByteArray(document).replace("\t<key>2021-01-02", "  <key>2021-01-02"),
          document.left(document.size() - 2), QByteArray(document).replace("2021-01-03", "2020-01-03"),
          QByteArray("<plist><dict/></plist>")}) {
        EXPECT_FALSE(PropertyListDictionaryIndex::scan(other)) << other.toStdString();
    }
}
