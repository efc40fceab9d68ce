#include "Ledgerline/UseCases/PlainTextExtensions.h"

#include "Ledgerline/UseCases/ChangePlainTextExtensions.h"
#include "Ledgerline/UseCases/StopMonitor.h"
#include "Monitoring/URL/BookmarkConverter.h"
#include "Monitoring/URL/URLResolver.h"
#include "tests/Ledgerline/UseCases/UseCaseFixture.h"

#include <atomic>
#include <thread>

using namespace Ledgerline;
using namespace Monitoring;
using namespace LedgerlineTest;

namespace {

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

class PlainTextExtensionsTest : public UseCaseFixture {
protected:
    void SetUp() override {
        UseCaseFixture::SetUp();
        PlainTextExtensions::registerPlainTextExtensions(*registry, TextFilePathExtensions());
    }

    struct Outcome {
        std::vector<QStringList> registered;
        std::vector<QStringList> required;
        bool registeredOnStoreThread = true;
    };

    // Runs the changes one after another, each callback recording what it got, and waits for all of them.
    Outcome change(const std::vector<QStringList>& requests) {
        auto outcome = std::make_shared<Outcome>();
        const auto testThread = std::this_thread::get_id();
        for (const auto& request : requests) {
            ChangePlainTextExtensions(units(), converter)
                .updateSupportedPlainTextFileExtensions(
                    request,
                    [this, outcome](const QStringList& extensions) {
                        outcome->registeredOnStoreThread =
                            outcome->registeredOnStoreThread && root()->isStoreThread();
                        outcome->registered.push_back(sorted(extensions));
                        PlainTextExtensions::registerPlainTextExtensions(*registry, extensions);
                    },
                    [outcome, testThread](const QStringList& extensions) {
                        EXPECT_EQ(std::this_thread::get_id(), testThread);
                        outcome->required.push_back(sorted(extensions));
                    });
        }
        finish();
        return *outcome;
    }

    std::shared_ptr<BookmarkConverter> converter =
        std::make_shared<BookmarkConverter>(std::make_shared<URLResolver>(), dealer);
};

TEST_F(PlainTextExtensionsTest, RequestedExtensionsAreLowerCasedAndCheckedAndTheLastRequestWins) {
    const auto outcome = change(
        {{"txt", "TXT", "md"}, {"Org", "m d", "a.b", "", QString(17, 'x'), "c++", "<b>", "r\n", "tex"}});
    ASSERT_EQ(outcome.registered.size(), 2u);
    EXPECT_EQ(outcome.registered[0], (QStringList{"md", "txt"}));
    EXPECT_EQ(outcome.registered[1], (QStringList{"c++", "org", "tex"}));
    EXPECT_TRUE(outcome.registeredOnStoreThread);
    EXPECT_TRUE(outcome.required.empty());
    EXPECT_EQ(sorted(registry->supportedFileExtensions()),
              (QStringList{"c++", "doc", "docx", "org", "rtf", "rtfd", "tex"}));
}

TEST_F(PlainTextExtensionsTest, ExtensionsOfMonitoredFilesStayRegistered) {
    seedFile("notes.markdown");
    const FileID paused = seedFile("paused.text");
    StopMonitor(units()).stopMonitor(paused);
    seedFile("deleted.mmd");
    ASSERT_TRUE(QFile::remove(folder.filePath("deleted.mmd")));
    finish();

    const auto outcome = change({{"txt"}});
    ASSERT_EQ(outcome.registered.size(), 1u);
    EXPECT_EQ(outcome.registered[0], (QStringList{"markdown", "text", "txt"}));
    EXPECT_EQ(outcome.required, std::vector<QStringList>{(QStringList{"markdown", "text"})});
    EXPECT_TRUE(registry->wordCountStrategyForPathExtension("markdown").has_value());
    EXPECT_FALSE(registry->wordCountStrategyForPathExtension("mmd").has_value());
}

TEST_F(PlainTextExtensionsTest, AFileOnAVolumeThatIsNotMountedKeepsItsExtension) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("volume"));
    const QString path = folder.filePath("volume/chapter.md");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const FileID fileID;
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataFileStore(self).addFile(NewFile(fileID, "chapter.md", folder.filePath("volume"),
                                                *Bookmarker().bookmarkFromURL(LocalURL(path), fileID)));
    }));
    ASSERT_TRUE(QDir(folder.filePath("volume")).removeRecursively());

    const auto outcome = change({{"txt"}});
    EXPECT_EQ(outcome.required, std::vector<QStringList>{QStringList{"md"}});
}

TEST_F(PlainTextExtensionsTest, DocumentFormatsKeepTheirStrategyWhenListedAsPlainText) {
    const QString path = write("report.docx", "not a zip at all");
    PlainTextExtensions::registerPlainTextExtensions(*registry, {"txt", "docx", "rtf"});
    const auto strategy = registry->wordCountStrategyForPathExtension("docx");
    ASSERT_TRUE(strategy.has_value());
    // Read as plain text it would count 5 words; as a Word document it cannot be counted.
    EXPECT_FALSE((*strategy)(LocalURL(path)).hasValue());
    EXPECT_EQ(
        (*registry->wordCountStrategyForPathExtension("txt"))(LocalURL(write("a.txt", "a b"))).displayValue(),
        2u);
}

TEST_F(PlainTextExtensionsTest, ReadersOnOtherThreadsNeverSeeAnEmptyRegistry) {
    std::atomic<bool> stop = false;
    std::atomic<int> emptyReads = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                if (!registry->wordCountStrategyForPathExtension("docx") ||
                    registry->supportedFileExtensions().isEmpty()) {
                    ++emptyReads;
                }
            }
        });
    }
    std::vector<QStringList> requests;
    for (int i = 0; i < 50; ++i) {
        requests.push_back(i % 2 == 0 ? QStringList{"txt"} : QStringList{"md", "org"});
    }
    const auto outcome = change(requests);
    stop = true;
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(emptyReads, 0);
    EXPECT_EQ(outcome.registered.back(), (QStringList{"md", "org"}));
    EXPECT_TRUE(registry->wordCountStrategyForPathExtension("org").has_value());
    EXPECT_FALSE(registry->wordCountStrategyForPathExtension("txt").has_value());
}

} // namespace
