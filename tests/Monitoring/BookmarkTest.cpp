#include "Monitoring/URL/BookmarkConverter.h"
#include "Monitoring/URL/BookmarkData.h"
#include "Monitoring/URL/Bookmarker.h"
#include "Monitoring/URL/FilePath.h"
#include "MonitoringTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Monitoring;
using MonitoringTest::Folder;

namespace {

class BookmarkTest : public ::testing::Test {
protected:
    Bookmark bookmarkOf(const QString& path, const FileID& id = FileID()) const {
        auto bookmark = bookmarker.bookmarkFromURL(LocalURL(path), id);
        EXPECT_TRUE(bookmark) << path.toStdString();
        return *bookmark;
    }
    std::optional<URLInfo> resolved(const Bookmark& bookmark) const {
        return resolver.urlInfoFromBookmark(bookmark);
    }

    Folder folder;
    Bookmarker bookmarker;
    URLResolver resolver{URLResolver::SearchLimits{}, {folder.path(QStringLiteral("data/Trash"))}};
};

// Writes a new file beside the original and renames it over it, as editors do when they save.
void saveAtomically(const QString& path, const QByteArray& contents) {
    const QString temporary = path + QStringLiteral(".tmp");
    QFile file(temporary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
}

} // namespace

TEST_F(BookmarkTest, AnUntouchedFileResolvesToItsPathAndIsNotStale) {
    const QString path = folder.makeFile(QStringLiteral("docs/a.txt"));
    const FileID id;
    const auto info = resolved(bookmarkOf(path, id));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileID(), id);
    EXPECT_EQ(info->localURL().path(), path);
    EXPECT_FALSE(info->isStale());
    EXPECT_EQ(BookmarkData::recordedPath(bookmarkOf(path).data()), path);
}

TEST_F(BookmarkTest, RenamesMovesAndAtomicSavesAreFollowedAndMarkedStale) {
    const QString original = folder.makeFile(QStringLiteral("docs/a.txt"));
    const Bookmark bookmark = bookmarkOf(original);

    const QString renamed = folder.path(QStringLiteral("docs/b.txt"));
    ASSERT_TRUE(QFile::rename(original, renamed));
    auto info = resolved(bookmark);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->localURL().path(), renamed);
    EXPECT_TRUE(info->isStale());

    folder.makeFolder(QStringLiteral("archive/2024"));
    const QString moved = folder.path(QStringLiteral("archive/2024/b.txt"));
    ASSERT_TRUE(QFile::rename(renamed, moved));
    info = resolved(bookmark);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->localURL().path(), moved);
    EXPECT_TRUE(info->isStale());

    const Bookmark renewed = *bookmarker.bookmarkFromURLInfo(*info);
    saveAtomically(moved, "saved again");
    info = resolved(renewed);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->localURL().path(), moved);
    EXPECT_TRUE(info->isStale());
    const auto afterRenewal = resolved(*bookmarker.bookmarkFromURLInfo(*info));
    ASSERT_TRUE(afterRenewal);
    EXPECT_FALSE(afterRenewal->isStale());
}

// Where the file system keeps no birth time, a new file given the inode of a deleted document is
// another file: it is not taken for the document moved. A document that only moved keeps its size and
// modification time and is found; a bookmark without them (written before they were kept) proves nothing.
TEST_F(BookmarkTest, WithoutBirthTimesAReusedInodeIsNotTheMovedDocument) {
    const QString draft = folder.makeFile(QStringLiteral("docs/draft.txt"));
    const QString notes = folder.path(QStringLiteral("docs/notes.txt"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new notes, longer than the draft was");
    }
    const timespec earlier[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(draft).constData(), earlier, 0), 0);
    const auto ofDraft = FileIdentity::ofPath(draft);
    const auto ofNotes = FileIdentity::ofPath(notes);
    ASSERT_TRUE(ofDraft && ofNotes && ofDraft->stamped);
    ASSERT_TRUE(QFile::remove(draft));
    // The draft's bookmark as a file system without birth times would have made it, with the inode it
    // had, which the file system then gave to notes.txt.
    const auto bookmarkWith = [&](FileIdentity identity) {
        identity.inode = ofNotes->inode;
        identity.birthSeconds = 0;
        identity.birthNanoseconds = 0;
        return Bookmark(FileID(), BookmarkData::encode(FileReference{draft, identity}));
    };
    EXPECT_FALSE(resolved(bookmarkWith(*ofDraft))) << "the reused inode alone was taken as the draft";
    FileIdentity unstamped = *ofDraft;
    unstamped.stamped = false;
    EXPECT_FALSE(resolved(bookmarkWith(unstamped)));
    // The same size and modification time: notes.txt is the draft, moved.
    const auto moved = resolved(bookmarkWith(*ofNotes));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->localURL().path(), notes);
    EXPECT_TRUE(moved->isStale());
}

// Names that are not UTF-8 keep their bytes from the folder listing to the stored bookmark and back.
TEST(FilePathTest, EveryByteSequenceRoundTrips) {
    for (const QByteArray& bytes :
         {QByteArray("/plain/na\xC3\xAFve \xE6\x9D\xB1.txt"), QByteArray("/latin1/K\xF6ln.txt"),
          QByteArray("/a\xFF\xFE\x80"
                     "b"),
          QByteArray("/cut \xE2\x82"), QByteArray("/surrogate \xED\xA0\x80"),
          QByteArray("/overlong \xC0\xAF"), QByteArray("/x y#z%?.txt")}) {
        const QString path = FilePath::decode(bytes);
        EXPECT_EQ(FilePath::encode(path), bytes) << bytes.toHex().toStdString();
        EXPECT_EQ(FilePath::ofURL(FilePath::url(path)), path) << bytes.toHex().toStdString();
    }
    EXPECT_EQ(FilePath::decode("/na\xC3\xAFve"), QStringLiteral("/na\u00EFve"));
    EXPECT_EQ(FilePath::url(QStringLiteral("/a b.txt")), QUrl::fromLocalFile(QStringLiteral("/a b.txt")));
}

// A file whose name holds a byte that is not UTF-8 exists, is bookmarked, and is found again after it
// was renamed to such a name: not missing.
TEST_F(BookmarkTest, NamesThatAreNotUtf8AreFoundByTheirBytes) {
    const QByteArray folderBytes = FilePath::encode(folder.makeFolder(QStringLiteral("docs")));
    const QByteArray nameBytes = folderBytes + "/Gr\xFC\xDF"
                                               "e.txt";
    const int descriptor = ::open(nameBytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::write(descriptor, "two words", 9), 9);
    ::close(descriptor);

    const QString path = FilePath::decode(nameBytes);
    const auto url = LocalURL::fromPath(path);
    ASSERT_TRUE(url);
    EXPECT_EQ(fileExistsAtURL(*url), (FileExistence{true, false}));
    EXPECT_EQ(url->path(), path);
    const Bookmark bookmark = bookmarkOf(path);
    EXPECT_EQ(BookmarkData::recordedPath(bookmark.data()), path);
    auto info = resolved(bookmark);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->isStale());

    // Renamed from a UTF-8 name to one that is not: the nearby search finds it.
    const QString before = folder.makeFile(QStringLiteral("docs/before.txt"));
    const Bookmark renamed = bookmarkOf(before);
    const QByteArray afterBytes = folderBytes + "/after \xE9t\xE9.txt";
    ASSERT_EQ(::rename(FilePath::encode(before).constData(), afterBytes.constData()), 0);
    info = resolved(renamed);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->localURL().path(), FilePath::decode(afterBytes));
    EXPECT_EQ(FilePath::encode(*info->localURL().path()), afterBytes);
    EXPECT_TRUE(info->isStale());
    const auto renewed = bookmarker.bookmarkFromURLInfo(*info);
    ASSERT_TRUE(renewed);
    EXPECT_EQ(FilePath::encode(*BookmarkData::recordedPath(renewed->data())), afterBytes);
}

TEST_F(BookmarkTest, OnlyAFileTakesTheRecordedPlaceOfAFile) {
    // The file moved into a subfolder and an object of another kind took its name.
    const QString original = folder.makeFile(QStringLiteral("docs/a.txt"));
    const Bookmark bookmark = bookmarkOf(original);
    folder.makeFolder(QStringLiteral("docs/old"));
    const QString moved = folder.path(QStringLiteral("docs/old/a.txt"));
    ASSERT_TRUE(QFile::rename(original, moved));
    folder.makeFolder(QStringLiteral("docs/a.txt"));
    auto info = resolved(bookmark);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->localURL().path(), moved);
    EXPECT_TRUE(info->isStale());

    const QString piped = folder.makeFile(QStringLiteral("docs/b.txt"));
    const Bookmark pipedBookmark = bookmarkOf(piped);
    ASSERT_TRUE(QFile::rename(piped, folder.path(QStringLiteral("docs/old/b.txt"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(piped).constData(), 0600), 0);
    info = resolved(pipedBookmark);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->localURL().path(), folder.path(QStringLiteral("docs/old/b.txt")));

    // Deleted, with a folder in its place: missing.
    const QString deleted = folder.makeFile(QStringLiteral("docs/c.txt"));
    const Bookmark deletedBookmark = bookmarkOf(deleted);
    ASSERT_TRUE(QFile::remove(deleted));
    folder.makeFolder(QStringLiteral("docs/c.txt"));
    EXPECT_FALSE(resolved(deletedBookmark));
}

TEST_F(BookmarkTest, DeletedAndTrashedFilesAreMissing) {
    const QString deleted = folder.makeFile(QStringLiteral("docs/deleted.txt"));
    const Bookmark deletedBookmark = bookmarkOf(deleted);
    ASSERT_TRUE(QFile::remove(deleted));
    EXPECT_FALSE(resolved(deletedBookmark));

    const QString trashed = folder.makeFile(QStringLiteral("docs/trashed.txt"));
    const Bookmark trashedBookmark = bookmarkOf(trashed);
    folder.makeFolder(QStringLiteral("data/Trash/files"));
    ASSERT_TRUE(QFile::rename(trashed, folder.path(QStringLiteral("data/Trash/files/trashed.txt"))));
    EXPECT_FALSE(resolved(trashedBookmark));
}

TEST_F(BookmarkTest, TheSearchForAMovedFileIsBounded) {
    const QString original = folder.makeFile(QStringLiteral("docs/a.txt"));
    const Bookmark bookmark = bookmarkOf(original);
    for (int i = 0; i < 50; ++i) {
        folder.makeFile(QStringLiteral("docs/filler-%1.txt").arg(i));
    }
    folder.makeFolder(QStringLiteral("zzz"));
    ASSERT_TRUE(QFile::rename(original, folder.path(QStringLiteral("zzz/a.txt"))));

    const URLResolver narrow(URLResolver::SearchLimits{2, 3, 20, std::chrono::milliseconds(250)}, {});
    EXPECT_FALSE(narrow.urlInfoFromBookmark(bookmark));
    const URLResolver shallow(URLResolver::SearchLimits{0, 3, 20000, std::chrono::milliseconds(250)}, {});
    EXPECT_FALSE(shallow.urlInfoFromBookmark(bookmark));
    EXPECT_TRUE(resolved(bookmark));
}

TEST_F(BookmarkTest, APassSharesOneSearchTimeAndLeavesWhatItDidNotSearchForTheNext) {
    // A clock that moves on one millisecond each time it is read.
    auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    const URLResolver timed(URLResolver::SearchLimits{2, 3, 20000, std::chrono::milliseconds(10)}, {},
                            [now] { return *now += std::chrono::milliseconds(1); });
    const QString renamedFrom = folder.makeFile(QStringLiteral("docs/a.txt"));
    const FileID renamed;
    std::vector<Bookmark> bookmarks{bookmarkOf(renamedFrom, renamed)};
    std::vector<FileID> gone(4);
    for (std::size_t i = 0; i < gone.size(); ++i) {
        const QString path = folder.makeFile(QStringLiteral("old/gone-%1.txt").arg(i));
        bookmarks.push_back(bookmarkOf(path, gone[i]));
        ASSERT_TRUE(QFile::remove(path));
    }
    for (int i = 0; i < 200; ++i) {
        folder.makeFile(QStringLiteral("old/filler-%1.txt").arg(i));
    }
    const FileID present;
    bookmarks.push_back(bookmarkOf(folder.makeFile(QStringLiteral("docs/b.txt")), present));
    ASSERT_TRUE(QFile::rename(renamedFrom, folder.path(QStringLiteral("docs/c.txt"))));

    // The first search finds the renamed file; the next one runs out of the pass's time, and the others
    // are not searched at all. A file at its place needs no search.
    const auto start = *now;
    auto pass = timed.resolve(bookmarks);
    // The pass's time, the reads that start it and find it over, and one read for each file not searched.
    EXPECT_LE(*now - start, std::chrono::milliseconds(10 + 2 + 3));
    ASSERT_EQ(pass.validURLs.size(), 2u);
    EXPECT_EQ(pass.validURLs[0].fileID(), renamed);
    EXPECT_EQ(pass.validURLs[1].fileID(), present);
    EXPECT_TRUE(pass.missingURLs.empty());
    EXPECT_EQ(pass.unsearched, gone);

    // The next pass starts with what waited: its first search runs to its own limits and decides.
    pass = timed.resolve({bookmarks.begin() + 1, bookmarks.begin() + 5});
    EXPECT_EQ(pass.missingURLs, std::vector<MissingURLInfo>{MissingURLInfo(gone[0])});
    EXPECT_EQ(pass.unsearched, std::vector<FileID>(gone.begin() + 1, gone.end()));
}

TEST_F(BookmarkTest, ResolveKeepsTheOrderOfBothLists) {
    EXPECT_TRUE(resolver.resolve({}).validURLs.empty());
    EXPECT_TRUE(resolver.resolve({}).missingURLs.empty());

    const FileID first;
    const FileID second;
    const FileID third;
    const QString gone = folder.makeFile(QStringLiteral("2.txt"));
    const std::vector<Bookmark> bookmarks{bookmarkOf(folder.makeFile(QStringLiteral("1.txt")), first),
                                          bookmarkOf(gone, second),
                                          bookmarkOf(folder.makeFile(QStringLiteral("3.txt")), third)};
    ASSERT_TRUE(QFile::remove(gone));
    const auto resolution = resolver.resolve(bookmarks);
    ASSERT_EQ(resolution.validURLs.size(), 2u);
    EXPECT_EQ(resolution.validURLs[0].fileID(), first);
    EXPECT_EQ(resolution.validURLs[1].fileID(), third);
    EXPECT_EQ(resolution.missingURLs, std::vector<MissingURLInfo>{MissingURLInfo(second)});
}

TEST_F(BookmarkTest, BookmarksAreMadeOfExistingFilesAndFoldersOnly) {
    const QString path = folder.makeFile(QStringLiteral("a.txt"));
    const LocalURL url(path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(bookmarker.bookmarkFromURL(url, FileID()));
    EXPECT_TRUE(bookmarker.bookmarkFromURL(LocalURL(folder.makeFolder(QStringLiteral("sub"))), FileID()));
}

TEST_F(BookmarkTest, DamagedBytesResolveToNothing) {
    const QByteArray good = bookmarkOf(folder.makeFile(QStringLiteral("a.txt"))).data();
    QByteArray wrongLength = good;
    wrongLength[4 + 1 + 8 + 8 + 8 + 4 + 3] = char(0x7f);
    QByteArray relative = BookmarkData::encode(FileReference{QStringLiteral("a.txt"), {}});
    for (const QByteArray& bytes : {QByteArray(), QByteArray("PNBK"), QByteArray(200, 'x'),
                                    good.left(good.size() - 1), good + 'x', wrongLength, relative}) {
        EXPECT_FALSE(BookmarkData::decode(bytes));
        EXPECT_FALSE(resolved(Bookmark(FileID(), bytes)));
    }
}

TEST_F(BookmarkTest, TheConverterHandsOutHandlesOnlyForMonitorableFiles) {
    auto registry = std::make_shared<WordCountStrategyRegistry>();
    int counted = 0;
    registry->registerWordCountStrategy(
        [&](const LocalURL&) {
            ++counted;
            return FileWordCountValue::value(3);
        },
        QStringLiteral("txt"));
    const BookmarkConverter converter(std::make_shared<URLResolver>(resolver),
                                      std::make_shared<FileHandleDealer>(registry));
    EXPECT_FALSE(converter.fileHandle(bookmarkOf(folder.makeFolder(QStringLiteral("folder.txt")))));
    EXPECT_FALSE(converter.fileHandle(bookmarkOf(folder.makeFile(QStringLiteral("a.odt")))));
    EXPECT_FALSE(converter.fileHandle(Bookmark(FileID(), QByteArray("damaged"))));
    EXPECT_EQ(counted, 0);

    const FileID id;
    const auto handle = converter.fileHandle(bookmarkOf(folder.makeFile(QStringLiteral("Notes.TXT")), id));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->fileID(), id);
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(handle->currentWordCount(), 3u);
    EXPECT_EQ(handle->currentWordCount(), 3u);
    EXPECT_EQ(counted, 2);
}
