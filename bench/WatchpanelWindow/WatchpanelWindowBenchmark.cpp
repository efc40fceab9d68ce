// The file-monitoring window's model over a store of 1,000 monitored files in 50 groups, each file with
// 20 dated counts: the full load that every showing of the window runs (store to model, with the sorting
// proxy attached), and one "Word Count Changed" event travelling from the publisher to the model.
//
// Run: WatchpanelWindowBenchmark --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountWriter.h"
#include "Ledgerline/CoreData/CoreDataGroupRepository.h"
#include "Ledgerline/CoreData/PersistentStack.h"
#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/WordCountChanged.h"
#include "Monitoring/File/File.h"
#include "Monitoring/Group/Group.h"
#include "Monitoring/URL/Bookmarker.h"
#include "Shared/Dispatch/ManualExecutor.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/FileWordCountInteractor.h"
#include "Watchpanel/Window/FileWordCountPresenter.h"
#include "Watchpanel/Window/TitleSortProxyModel.h"
#include "Watchpanel/Window/UnreadableDocuments.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace Monitoring;

namespace {

constexpr int groupCount = 50;
constexpr int filesPerGroup = 20;
constexpr int countsPerFile = 20;

class Store {
public:
    Store() {
        locator_->setMainQueue(mainQueue_);
        Ledgerline::ServiceLocator::setSharedInstance(locator_);
        DomainEventPublisher::setSharedInstance(std::make_shared<DomainEventPublisher>(
            DomainEventPublisher::defaultNotificationCenter(), mainQueue_));
        stack_ = std::make_unique<Ledgerline::PersistentStack>(
            folder_.filePath(QStringLiteral("FileWordCount.sqlite")),
            Ledgerline::PersistentStack::modelURLForModelName(QStringLiteral("FileWordCount")));
        locator_->setManagedObjectContext(stack_->managedObjectContext());
        seed();
    }
    ~Store() {
        Ledgerline::ServiceLocator::resetSharedInstance();
        DomainEventPublisher::resetSharedInstance();
    }

    // Runs the store thread and the main queue until neither has work left.
    void finish() {
        do {
            stack_->managedObjectContext()->waitUntilIdle();
        } while (mainQueue_->drain() > 0);
    }
    void drainMainQueue() { mainQueue_->drain(); }
    const FileID& someFile() const { return fileIDs_.at(fileIDs_.size() / 2); }

private:
    void seed() {
        std::vector<NewFile> files;
        std::vector<std::pair<FileID, GroupID>> placement;
        std::vector<NewGroup> groups;
        for (int g = 0; g < groupCount; ++g) {
            const GroupID groupID;
            groups.emplace_back(groupID, QStringLiteral("Project %1").arg(g));
            for (int f = 0; f < filesPerGroup; ++f) {
                const QString name = QStringLiteral("chapter %1-%2.txt").arg(g).arg(f);
                const QString path = folder_.filePath(name);
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write("a few words") < 0) {
                    throw std::runtime_error("could not write the corpus");
                }
                const FileID fileID;
                files.emplace_back(fileID, name, folder_.path(),
                                   *Bookmarker().bookmarkFromURL(LocalURL(path), fileID));
                placement.emplace_back(fileID, groupID);
                fileIDs_.push_back(fileID);
            }
        }
        auto unitOfWork = Ledgerline::unitOfWork();
        unitOfWork
            ->when([&](Ledgerline::UnitOfWork& self) {
                Ledgerline::CoreDataGroupRepository groupRepository(self);
                for (const auto& group : groups) {
                    groupRepository.addGroup(group);
                }
                Ledgerline::CoreDataFileStore store(self);
                Ledgerline::CoreDataFileWordCountWriter writer(self, locator_->clock());
                DomainEventQueue ignored;
                for (std::size_t i = 0; i < files.size(); ++i) {
                    store.addFile(files[i]);
                    store.fileWithID(placement[i].first)
                        ->moveToGroup(*groupRepository.groupWithID(placement[i].second), ignored);
                    for (int c = 1; c <= countsPerFile; ++c) {
                        writer.changeFileWordCount(placement[i].first, std::uint64_t(c) * 100 + i);
                    }
                }
            })
            .execute();
        finish();
        if (!unitOfWork->stored()) {
            throw std::runtime_error("could not seed the store");
        }
    }

    QTemporaryDir folder_;
    std::shared_ptr<Dispatch::ManualExecutor> mainQueue_ = std::make_shared<Dispatch::ManualExecutor>();
    std::shared_ptr<Ledgerline::ServiceLocator> locator_ = std::make_shared<Ledgerline::ServiceLocator>();
    std::unique_ptr<Ledgerline::PersistentStack> stack_;
    std::vector<FileID> fileIDs_;
};

Store& store() {
    static Store shared;
    return shared;
}

struct Window {
    Window() {
        proxy.setSourceModel(&model);
        proxy.sort(Watchpanel::FileMonitorTreeModel::titleColumn, Qt::AscendingOrder);
    }
    Watchpanel::FileWordCountInteractor interactor;
    Watchpanel::UnreadableDocuments unreadable{*DomainEventPublisher::sharedInstance()};
    Watchpanel::FileMonitorTreeModel model;
    Watchpanel::TitleSortProxyModel proxy;
    std::shared_ptr<Watchpanel::FileWordCountPresenter> presenter =
        Watchpanel::FileWordCountPresenter::create(model, interactor, *DomainEventPublisher::sharedInstance(),
                                                   unreadable);
};

void BM_FullLoad(benchmark::State& state) {
    Store& shared = store();
    Window window;
    for (auto _ : state) {
        window.presenter->displayAllWordCountData();
        shared.finish();
        if (window.model.rowCount() != groupCount) {
            state.SkipWithError("the outline was not loaded");
            break;
        }
    }
    state.counters["files"] = double(groupCount * filesPerGroup);
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WordCountChangedToModel(benchmark::State& state) {
    Store& shared = store();
    Window window;
    window.presenter->displayAllWordCountData();
    shared.finish();
    const FileID fileID = shared.someFile();
    std::uint64_t count = 1;
    auto publisher = DomainEventPublisher::sharedInstance();
    for (auto _ : state) {
        publisher->publish(WordCountChanged(fileID, count, count + 1));
        ++count;
        shared.drainMainQueue();
    }
    const auto shown = window.model.indexOfFile(fileID, Watchpanel::FileMonitorTreeModel::wordsColumn)
                           .data(Watchpanel::FileMonitorTreeModel::sortRole)
                           .toULongLong();
    if (shown != count) {
        state.SkipWithError("the change did not reach the model");
    }
}
BENCHMARK(BM_WordCountChangedToModel)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
