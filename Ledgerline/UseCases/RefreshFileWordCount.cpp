#include "Ledgerline/UseCases/RefreshFileWordCount.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountReader.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountWriter.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/File/File.h"
#include "Monitoring/Services/StoreChangedWordCount.h"
#include "Monitoring/URL/BookmarkConverter.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

std::shared_ptr<RefreshFileWordCount>
RefreshFileWordCount::create(UnitOfWorkFactory unitsOfWork,
                             std::shared_ptr<const BookmarkConverter> converter) {
    std::shared_ptr<RefreshFileWordCount> service(
        new RefreshFileWordCount(std::move(unitsOfWork), std::move(converter)));
    service->fileContentsChangeSubscription_ =
        service->unitsOfWork_.eventPublisher()->subscribe<FileContentsChanged>(
            [weak = std::weak_ptr<RefreshFileWordCount>(service)](const FileContentsChanged& event) {
                if (auto alive = weak.lock()) {
                    alive->refreshWordCount(event.fileID());
                }
            });
    return service;
}

RefreshFileWordCount::RefreshFileWordCount(UnitOfWorkFactory unitsOfWork,
                                           std::shared_ptr<const BookmarkConverter> converter)
    : unitsOfWork_(std::move(unitsOfWork)), bookmarkConverter_(std::move(converter)) {}

RefreshFileWordCount::~RefreshFileWordCount() = default;

void RefreshFileWordCount::refreshWordCount(const FileID& fileID) {
    DomainEventQueue queue;
    unitsOfWork_.unitOfWork()
        ->when([fileID, queue, converter = bookmarkConverter_,
                clock = unitsOfWork_.clock()](UnitOfWork& unitOfWork) mutable {
            CoreDataFileStore fileStore(unitOfWork);
            CoreDataFileWordCountWriter writer(unitOfWork, clock);
            CoreDataFileWordCountReader reader(unitOfWork);
            StoreChangedWordCount storeChangedWordCount(writer, reader);
            auto file = fileStore.fileWithID(fileID);
            if (!file) {
                spdlog::warn("File {} not found for refreshing; was it deleted at the same time?",
                             fileID.identifier().toStdString());
                return;
            }
            file->storeWordCount(storeChangedWordCount, *converter, queue);
        })
        .finallyPublishing(queue)
        .execute();
}

} // namespace Ledgerline
