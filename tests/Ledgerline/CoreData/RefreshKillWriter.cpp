// The writer of the refresh kill test (refresh_kill_test.py): refreshes the stored word counts of monitored
// plain-text documents, without pause, until it is killed.
//
// Usage: RefreshKillWriter FOLDER JOURNAL [DOCUMENTS]
// Opens (or makes) FOLDER/FileWordCount.sqlite the way Penmark opens it, and monitors DOCUMENTS (200)
// plain-text files in FOLDER/documents, which it writes and adds to the store when the store has no
// file yet. It prints "opened <files in the store> <kept aside: 0 or 1>", rewrites every document (one
// cut short by the last kill is whole again before it is counted), and then loops: rewrite a few
// documents with other word counts, refresh, print "refreshed <n>". Before writing a document it appends
// "write <index> <words>" to the journal; after a refresh has stored all its transactions it appends
// "refreshed <n>".

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/PersistentStack.h"
#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/FileFormats/WordCountStrategies.h"
#include "Ledgerline/UseCases/RefreshFileWordCount.h"
#include "Ledgerline/UseCases/RefreshWordCounts.h"
#include "Ledgerline/UseCases/UpdateSchedule.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Monitoring/Services/MonitorVendor.h"
#include "Monitoring/URL/BookmarkConverter.h"
#include "Monitoring/URL/Bookmarker.h"
#include "Monitoring/URL/HandlesUnmonitorableURL.h"
#include "Monitoring/URL/URLResolver.h"
#include "Shared/Dispatch/ManualExecutor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <fcntl.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

using namespace Ledgerline;
using namespace Monitoring;

namespace {

constexpr int defaultDocuments = 200;
constexpr int rewrittenPerRefresh = 20;

class IgnoreUnmonitorable : public HandlesUnmonitorableURL {
public:
    void handleUnmonitorableURLInfo(const URLInfo&) override {}
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(2);
}

QByteArray words(int count, int seed) {
    static const char* vocabulary[] = {"the",  "draft", "of",    "a",   "chapter", "grows", "slowly,",
                                       "word", "by",    "word;", "and", "then",    "it",    "stops."};
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += vocabulary[(i * 7 + seed) % std::size(vocabulary)];
        text += (i % 15 == 14) ? '\n' : ' ';
    }
    return text;
}

class Journal {
public:
    explicit Journal(const char* path) : fd_(::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)) {
        if (fd_ < 0) {
            fail("the journal cannot be opened");
        }
    }
    ~Journal() { ::close(fd_); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void append(const QByteArray& line) const {
        const QByteArray whole = line + '\n';
        if (::write(fd_, whole.constData(), size_t(whole.size())) != whole.size()) {
            fail("the journal cannot be written");
        }
    }

private:
    int fd_;
};

// The documents and the store, composed as the window module composes them.
class Refresher {
public:
    Refresher(const QString& folder, int documents, const Journal& journal)
        : documents_(QDir(folder).filePath(QStringLiteral("documents"))), journal_(journal) {
        locator_->setMainQueue(mainQueue_);
        ServiceLocator::setSharedInstance(locator_);
        auto publisher = std::make_shared<DomainEventPublisher>(NotificationCenter::create(), mainQueue_);
        DomainEventPublisher::setSharedInstance(publisher);
        stack_ =
            std::make_unique<PersistentStack>(QDir(folder).filePath(QStringLiteral("FileWordCount.sqlite")),
                                              PersistentStack::modelURLForModelName("FileWordCount"));
        if (!stack_->managedObjectContext()) {
            fail("the store did not open");
        }
        locator_->setManagedObjectContext(stack_->managedObjectContext());

        auto registry = std::make_shared<WordCountStrategyRegistry>();
        registry->registerWordCountStrategy(txtFileWordCountStrategy(), TextFilePathExtensions());
        auto dealer = std::make_shared<FileHandleDealer>(registry);
        locator_->setMonitorVendor(
            std::make_shared<MonitorVendor>(dealer, manualUpdatingFileMonitors(publisher)));
        const auto unitsOfWork = locator_->unitOfWorkFactory();
        fileRefresher_ = RefreshFileWordCount::create(
            unitsOfWork, std::make_shared<BookmarkConverter>(std::make_shared<URLResolver>(), dealer));
        refresh_ = std::make_unique<RefreshWordCounts>(
            std::make_shared<UpdateSchedule>(unitsOfWork, std::make_shared<IgnoreUnmonitorable>()));

        for (int i = 0; i < documents; ++i) {
            paths_.append(documents_.filePath(QStringLiteral("document-%1.txt").arg(i)));
        }
        monitored_ = storedFiles();
        if (monitored_ == 0) {
            addDocuments();
            monitored_ = storedFiles();
        }
        if (monitored_ != std::size_t(documents)) {
            fail("the store holds another number of documents");
        }
    }

    ~Refresher() {
        fileRefresher_.reset();
        ServiceLocator::resetSharedInstance();
        DomainEventPublisher::resetSharedInstance();
    }

    std::size_t monitored() const { return monitored_; }
    bool keptAside() const { return stack_->opening().keptAside != StoreOpening::KeptAside::no; }
    int documents() const { return int(paths_.size()); }

    // Gives the document another number of words, telling the journal first.
    void rewrite(int index) {
        auto& generator = *QRandomGenerator::global();
        const int count = int(generator.bounded(1, 3000));
        journal_.append("write " + QByteArray::number(index) + ' ' + QByteArray::number(count));
        QFile file(paths_[index]);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(words(count, index)) < 0) {
            fail("a document cannot be written");
        }
    }

    void refresh() {
        refresh_->refresh();
        finish();
    }

private:
    std::size_t storedFiles() {
        std::size_t files = 0;
        unitOfWork()->executeNow(
            [&files](UnitOfWork& self) { files = CoreDataFileStore(self).allFiles().size(); });
        finish();
        return files;
    }

    // One transaction adds every document, so that a kill leaves all of them or none.
    void addDocuments() {
        if (!documents_.mkpath(QStringLiteral("."))) {
            fail("the documents folder cannot be made");
        }
        std::vector<NewFile> newFiles;
        for (int i = 0; i < paths_.size(); ++i) {
            rewrite(i);
            const FileID fileID;
            newFiles.emplace_back(fileID, QFileInfo(paths_[i]).fileName(), documents_.path(),
                                  *Bookmarker().bookmarkFromURL(LocalURL(paths_[i]), fileID));
        }
        unitOfWork()->executeNow([newFiles](UnitOfWork& self) {
            CoreDataFileStore store(self);
            for (const auto& file : newFiles) {
                store.addFile(file);
            }
        });
        finish();
    }

    std::shared_ptr<UnitOfWork> unitOfWork() const { return locator_->unitOfWorkFactory().unitOfWork(); }

    void finish() {
        do {
            stack_->managedObjectContext()->waitUntilIdle();
        } while (mainQueue_->drain() > 0);
    }

    QDir documents_;
    const Journal& journal_;
    QStringList paths_;
    std::size_t monitored_ = 0;
    std::shared_ptr<Dispatch::ManualExecutor> mainQueue_ = std::make_shared<Dispatch::ManualExecutor>();
    std::shared_ptr<ServiceLocator> locator_ = std::make_shared<ServiceLocator>();
    std::unique_ptr<PersistentStack> stack_;
    std::shared_ptr<RefreshFileWordCount> fileRefresher_;
    std::unique_ptr<RefreshWordCounts> refresh_;
};

} // namespace

int main(int argc, char* argv[]) {
    spdlog::set_default_logger(spdlog::stderr_logger_st("writer")); // the output is for the test
    spdlog::set_level(spdlog::level::err);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER JOURNAL [DOCUMENTS]\n", argv[0]);
        return 2;
    }
    const int documents = argc == 4 ? std::atoi(argv[3]) : defaultDocuments;
    if (documents < 1) {
        fail("at least one document");
    }
    const Journal journal(argv[2]);
    Refresher refresher(QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath(), documents, journal);
    std::printf("opened %zu %d\n", refresher.monitored(), refresher.keptAside() ? 1 : 0);
    std::fflush(stdout);

    for (int i = 0; i < refresher.documents(); ++i) {
        refresher.rewrite(i);
    }
    auto& generator = *QRandomGenerator::global();
    for (long refreshes = 1;; ++refreshes) {
        refresher.refresh();
        journal.append("refreshed " + QByteArray::number(refreshes));
        std::printf("refreshed %ld\n", refreshes);
        std::fflush(stdout);
        for (int i = 0; i < rewrittenPerRefresh; ++i) {
            refresher.rewrite(int(generator.bounded(refresher.documents())));
        }
    }
}
