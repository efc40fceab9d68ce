#include "Ledgerline/UseCases/RefreshFileWordCount.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountReader.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountWriter.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileFingerprints.h"
#include "Monitoring/Services/StoreChangedWordCount.h"
#include "Monitoring/URL/BookmarkConverter.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

std::shared_ptr<RefreshFileWordCount>
RefreshFileWordCount::create(UnitOfWorkFactory unitsOfWork,
                             std::shared_ptr<const BookmarkConverter> converter,
                             std::shared_ptr<FileFingerprints> fingerprints) {
    std::shared_ptr<RefreshFileWordCount> service(
        new RefreshFileWordCount(std::move(unitsOfWork), std::move(converter), std::move(fingerprints)));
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
                                           std::shared_ptr<const BookmarkConverter> converter,
                                           std::shared_ptr<FileFingerprints> fingerprints)
    : unitsOfWork_(std::move(unitsOfWork)), bookmarkConverter_(std::move(converter)),
      fingerprints_(std::move(fingerprints)) {}

RefreshFileWordCount::~RefreshFileWordCount() = default;

void RefreshFileWordCount::refreshWordCount(const FileID& fileID) {
    DomainEventQueue queue;
    // The file as it was just before it was read; written on the store thread, read after it.
    struct Counted {
        std::optional<FileFingerprint> fingerprint;
        std::chrono::system_clock::time_point takenAt;
    };
    auto counted = std::make_shared<Counted>();
    const auto unit = unitsOfWork_.unitOfWork();
    unit->when([fileID, queue, counted, converter = bookmarkConverter_, clock = unitsOfWork_.clock(),
                fingerprinting = fingerprints_ != nullptr](UnitOfWork& unitOfWork) mutable {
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
            if (fingerprinting) {
                if (const auto handle = file->fileHandle(*converter)) {
                    counted->takenAt = std::chrono::system_clock::now();
                    counted->fingerprint = FileFingerprint::ofPath(handle->currentFileURL().recordedPath());
                }
            }
            // A file found unreadable is not read again until it changes: its mark stays with the reason
            // already given, and a repaired file is a changed one. A file that could not be reached at
            // all is looked at again at the next refresh; one being written is too fresh to remember.
            if (!file->storeWordCount(storeChangedWordCount, *converter, queue)) {
                counted->fingerprint.reset();
            }
        })
        .finally([weak = std::weak_ptr<UnitOfWork>(unit), queue, counted, fileID,
                  publisher = unitsOfWork_.eventPublisher(), fingerprints = fingerprints_] {
            const auto self = weak.lock();
            if (!self || !self->stored()) {
                return;
            }
            if (fingerprints && counted->fingerprint) {
                fingerprints->remember(fileID, std::move(*counted->fingerprint), counted->takenAt);
            }
            queue.publish(*publisher);
        })
        .execute();
}

} // namespace Ledgerline
