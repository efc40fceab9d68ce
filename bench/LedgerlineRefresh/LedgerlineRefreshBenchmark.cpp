// One refresh of the stored word counts of all monitored files, as the application runs it every minute:
// the batch pass over the bookmarks, then one transaction per file that counts it and stores a changed
// count. Measured for plain-text files and for Word documents, with no file changed and with every file
// changed since the last refresh; as in the application, a file unchanged since its count is not read.
// The unchanged refresh is that of an idle minute, two minutes or more after the documents were counted;
// it is measured also with two documents of 40 MB that cannot be read (random bytes named .txt), which
// an idle minute must not read again.
//
// The time column is the wall time of a refresh. The store thread does most of the work, so the counters
// give what a refresh costs the whole process: "cpu_ms" is the CPU time of all its threads, "stat_calls"
// the calls of the stat family it made. The machine's load is printed with the context.

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountReader.h"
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
#include "Monitoring/File/FileFingerprints.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Monitoring/Services/MonitorVendor.h"
#include "Monitoring/URL/BookmarkConverter.h"
#include "Monitoring/URL/Bookmarker.h"
#include "Monitoring/URL/HandlesUnmonitorableURL.h"
#include "Monitoring/URL/URLResolver.h"
#include "Shared/Dispatch/ManualExecutor.h"
#include "bench/Support/ProcessCost.h"
#include "bench/Support/Prose.h"
#include "tests/Support/StatCalls.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <minizip/zip.h>
#include <stdexcept>

using namespace Ledgerline;
using namespace Monitoring;

namespace {

// A document of the corpus could not be written: which, and why, so that a run that stops says so.
[[noreturn]] void corpusNotWritten(const QString& path, const QString& reason) {
    throw std::runtime_error(
        QStringLiteral("could not write the corpus: %1: %2").arg(path, reason).toStdString());
}

void writePlainText(const QString& path, int wordCount) {
    QFile file(path);
    const QByteArray text = BenchSupport::proseOfWords(wordCount, 1);
    // Flushed here: a write the buffer held would otherwise fail unseen when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
        !file.flush()) {
        corpusNotWritten(path, file.errorString());
    }
}

void writeWordDocument(const QString& path, int wordCount) {
    QByteArray body;
    const QByteArray text = BenchSupport::proseOfWords(wordCount, 3);
    for (const auto& paragraph : text.split('\n')) {
        body += "<w:p><w:r><w:t xml:space=\"preserve\">" + paragraph + "</w:t></w:r></w:p>";
    }
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
        body + "</w:body></w:document>";
    errno = 0;
    zipFile zip = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        corpusNotWritten(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    const bool written =
        zipOpenNewFileInZip(zip, "word/document.xml", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) == ZIP_OK &&
        zipWriteInFileInZip(zip, document.constData(), unsigned(document.size())) == ZIP_OK &&
        zipCloseFileInZip(zip) == ZIP_OK;
    if (zipClose(zip, nullptr) != ZIP_OK || !written) {
        corpusNotWritten(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
}

// Bytes no encoding explains, as a damaged file holds.
void writeRandomBytes(const QString& path, std::size_t size) {
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (auto& byte : bytes) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        byte = char(state >> 56);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        corpusNotWritten(path, file.errorString());
    }
}

class IgnoreUnmonitorable : public HandlesUnmonitorableURL {
public:
    void handleUnmonitorableURLInfo(const URLInfo&) override {}
};

// A store in a temporary folder with monitored documents, and the composition the window module makes.
class RefreshBench {
public:
    RefreshBench(int files, bool wordDocuments, int unreadableFiles = 0) : wordDocuments_(wordDocuments) {
        if (!folder_.isValid()) {
            corpusNotWritten(folder_.path(), folder_.errorString());
        }
        locator_->setMainQueue(mainQueue_);
        ServiceLocator::setSharedInstance(locator_);
        auto publisher = std::make_shared<DomainEventPublisher>(NotificationCenter::create(), mainQueue_);
        DomainEventPublisher::setSharedInstance(publisher);
        stack_ = std::make_unique<PersistentStack>(folder_.filePath("store/FileWordCount.sqlite"),
                                                   PersistentStack::modelURLForModelName("FileWordCount"));
        locator_->setManagedObjectContext(stack_->managedObjectContext());

        auto registry = std::make_shared<WordCountStrategyRegistry>();
        registry->registerWordCountStrategy(txtFileWordCountStrategy(), TextFilePathExtensions());
        registry->registerWordCountStrategy(docxFileWordCountStrategy(), QStringLiteral("docx"));
        auto dealer = std::make_shared<FileHandleDealer>(registry);
        locator_->setMonitorVendor(
            std::make_shared<MonitorVendor>(dealer, manualUpdatingFileMonitors(publisher)));
        const auto unitsOfWork = locator_->unitOfWorkFactory();
        // Files written just now are too fresh to be trusted unchanged: no settling time here.
        const auto fingerprints = std::make_shared<FileFingerprints>(std::chrono::nanoseconds(0));
        refresher_ = RefreshFileWordCount::create(
            unitsOfWork, std::make_shared<BookmarkConverter>(std::make_shared<URLResolver>(), dealer),
            fingerprints);
        refresh_ = std::make_unique<RefreshWordCounts>(std::make_shared<UpdateSchedule>(
            unitsOfWork, std::make_shared<IgnoreUnmonitorable>(), fingerprints));

        std::vector<NewFile> newFiles;
        for (int i = 0; i < files; ++i) {
            const QString name = QStringLiteral("document-%1.%2").arg(i).arg(wordDocuments ? "docx" : "txt");
            paths_.append(folder_.filePath(name));
            write(paths_.back(), 0);
            const FileID fileID;
            newFiles.emplace_back(fileID, name, folder_.path(),
                                  *Bookmarker().bookmarkFromURL(LocalURL(paths_.back()), fileID));
        }
        for (int i = 0; i < unreadableFiles; ++i) {
            const QString name = QStringLiteral("damaged-%1.txt").arg(i);
            writeRandomBytes(folder_.filePath(name), std::size_t{40} << 20);
            const FileID fileID;
            newFiles.emplace_back(fileID, name, folder_.path(),
                                  *Bookmarker().bookmarkFromURL(LocalURL(folder_.filePath(name)), fileID));
        }
        unitOfWork()->executeNow([newFiles](UnitOfWork& self) {
            CoreDataFileStore store(self);
            for (const auto& file : newFiles) {
                store.addFile(file);
            }
        });
        finish();
        refresh();
        // Every document must have been counted, or the benchmark would measure nothing.
        std::size_t counted = 0;
        unitOfWork()->executeNow([&counted](UnitOfWork& self) {
            counted = CoreDataFileWordCountReader(self).allCurrentWordCounts().size();
        });
        finish();
        if (counted != std::size_t(files)) {
            throw std::runtime_error("the corpus was not counted");
        }
    }

    ~RefreshBench() {
        refresher_.reset();
        ServiceLocator::resetSharedInstance();
        DomainEventPublisher::resetSharedInstance();
    }

    // Gives every document another number of words.
    void changeAll(int generation) {
        for (const auto& path : paths_) {
            write(path, generation);
        }
    }

    void refresh() {
        refresh_->refresh();
        finish();
    }

private:
    void write(const QString& path, int generation) const {
        const int wordCount = (wordDocuments_ ? 5000 : 1000) + generation % 2;
        wordDocuments_ ? writeWordDocument(path, wordCount) : writePlainText(path, wordCount);
    }

    void finish() {
        do {
            stack_->managedObjectContext()->waitUntilIdle();
        } while (mainQueue_->drain() > 0);
    }

    bool wordDocuments_;
    QTemporaryDir folder_;
    QStringList paths_;
    std::shared_ptr<Dispatch::ManualExecutor> mainQueue_ = std::make_shared<Dispatch::ManualExecutor>();
    std::shared_ptr<ServiceLocator> locator_ = std::make_shared<ServiceLocator>();
    std::unique_ptr<PersistentStack> stack_;
    std::shared_ptr<RefreshFileWordCount> refresher_;
    std::unique_ptr<RefreshWordCounts> refresh_;
};

// One refresh, with what it cost every thread of the process added to the state's counters.
void measuredRefresh(benchmark::State& state, RefreshBench& bench) {
    const BenchSupport::ProcessCost cost;
    const auto statsBefore = StatCalls::count();
    bench.refresh();
    const double cpu = cost.cpuMilliseconds();
    const auto stats = StatCalls::count() - statsBefore;
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["stat_calls"] = benchmark::Counter(double(stats), benchmark::Counter::kAvgIterations);
}

void refreshUnchanged(benchmark::State& state, bool wordDocuments, int unreadableFiles = 0) {
    RefreshBench bench(int(state.range(0)), wordDocuments, unreadableFiles);
    // The minute after the one that counted every document finds them unchanged for the first time; the
    // minutes after it are the idle ones measured here.
    bench.refresh();
    for (auto _ : state) {
        measuredRefresh(state, bench);
    }
}

void refreshAllChanged(benchmark::State& state, bool wordDocuments) {
    RefreshBench bench(int(state.range(0)), wordDocuments);
    int generation = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.changeAll(++generation);
        state.ResumeTiming();
        measuredRefresh(state, bench);
    }
}

BENCHMARK_CAPTURE(refreshUnchanged, plainText, false)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK_CAPTURE(refreshUnchanged, plainTextWithTwoUnreadable, false, 2)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK_CAPTURE(refreshAllChanged, plainText, false)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK_CAPTURE(refreshUnchanged, wordDocuments, true)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK_CAPTURE(refreshAllChanged, wordDocuments, true)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("load average (1, 5, 15 min)", BenchSupport::loadAverage());
    benchmark::RunSpecifiedBenchmarks();
    // The load again: the figures are only as good as the machine was quiet throughout.
    std::printf("load average after the run: %s\n", BenchSupport::loadAverage().c_str());
    benchmark::Shutdown();
    return 0;
}
