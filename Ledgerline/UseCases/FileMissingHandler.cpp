#include "Ledgerline/UseCases/FileMissingHandler.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/Events/FileMonitorMissing.h"
#include "Monitoring/File/File.h"
#include "Monitoring/URL/BookmarkData.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Shared/Dispatch/Executor.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

namespace {

// The full path the file's bookmark recorded; else its last known folder and its name.
QString fullPathOf(const File& file) {
    if (auto recorded = BookmarkData::recordedPath(file.bookmarkData())) {
        return *recorded;
    }
    return file.lastKnownPath() + QLatin1Char('/') + file.name();
}

} // namespace

std::shared_ptr<FileMissingHandler>
FileMissingHandler::create(UnitOfWorkFactory unitsOfWork, Action removeMonitors, Action archiveMonitors,
                           std::shared_ptr<MissingFilesQuestion> question) {
    if (!question) {
        programStop(QStringLiteral("The missing-file handler was made without its question."));
    }
    auto publisher = unitsOfWork.eventPublisher();
    std::shared_ptr<FileMissingHandler> handler(new FileMissingHandler(
        std::move(unitsOfWork), std::move(removeMonitors), std::move(archiveMonitors), std::move(question)));
    const std::weak_ptr<FileMissingHandler> weak = handler;
    handler->fileMonitorMissingSubscription_ =
        publisher->subscribe<FileMonitorMissing>([weak](const FileMonitorMissing& event) {
            if (auto alive = weak.lock()) {
                alive->fileMonitorMissing(event.missingURL());
            }
        });
    handler->fileContentsChangedSubscription_ =
        publisher->subscribe<FileContentsChanged>([weak](const FileContentsChanged& event) {
            if (auto alive = weak.lock()) {
                alive->fileFound(event.fileID());
            }
        });
    return handler;
}

FileMissingHandler::FileMissingHandler(UnitOfWorkFactory unitsOfWork, Action removeMonitors,
                                       Action archiveMonitors, std::shared_ptr<MissingFilesQuestion> question)
    : unitsOfWork_(std::move(unitsOfWork)), removeMonitors_(std::move(removeMonitors)),
      archiveMonitors_(std::move(archiveMonitors)), question_(std::move(question)) {}

FileMissingHandler::~FileMissingHandler() = default;

void FileMissingHandler::fileFound(const FileID& fileID) {
    // A file listed in the open question stays listed until the answer.
    if (!listed_.contains(fileID)) {
        known_.erase(fileID);
    }
}

void FileMissingHandler::fileMonitorMissing(const MissingURLInfo& info) {
    const FileID& fileID = info.fileID();
    if (!known_.insert(fileID).second) {
        return;
    }
    waiting_.push_back(fileID);
    if (lookUpPlanned_) {
        return;
    }
    // The refresh posts its events one after the other: look them up together, after those already posted.
    lookUpPlanned_ = true;
    unitsOfWork_.mainQueue()->post([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->lookUpPlanned_ = false;
            self->lookUpWaitingFiles();
        }
    });
}

void FileMissingHandler::lookUpWaitingFiles() {
    if (lookingUp_ || waiting_.empty()) {
        return;
    }
    lookingUp_ = true;
    // Written by the body on the store thread, read by the final block strictly afterwards.
    auto documents = std::make_shared<std::vector<MissingFilesQuestion::Document>>();
    unitsOfWork_.unitOfWork()
        ->when([fileIDs = std::exchange(waiting_, {}), documents,
                function = QString::fromUtf8(Q_FUNC_INFO)](UnitOfWork& unitOfWork) {
            CoreDataFileStore store(unitOfWork);
            for (const auto& fileID : fileIDs) {
                auto file = store.fileWithID(fileID);
                if (!file) {
                    programmerError(QStringLiteral("Missing file ") + fileID.identifier() +
                                        QStringLiteral(" not found in store"),
                                    function, QStringLiteral(__FILE__), __LINE__);
                    continue;
                }
                documents->push_back({fileID, file->name(), fullPathOf(*file)});
            }
        })
        .finally([weak = weak_from_this(), documents] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            self->lookingUp_ = false;
            if (!documents->empty()) {
                self->present(*documents);
            }
            self->lookUpWaitingFiles();
        })
        .execute();
}

void FileMissingHandler::present(const std::vector<MissingFilesQuestion::Document>& documents) {
    for (const auto& document : documents) {
        listed_.insert(document.fileID);
    }
    spdlog::info("{} monitored file(s) went missing; the user is asked what to do with their data",
                 documents.size());
    if (questionOpen_) {
        question_->add(documents);
        return;
    }
    questionOpen_ = true;
    question_->ask(documents, [weak = weak_from_this()](const MissingFilesQuestion::Reply& reply) {
        if (auto self = weak.lock()) {
            self->answered(reply);
        }
    });
}

void FileMissingHandler::answered(const MissingFilesQuestion::Reply& reply) {
    questionOpen_ = false;
    std::vector<FileID> chosen;
    if (reply.answer) {
        for (const auto& fileID : reply.chosen) {
            if (listed_.contains(fileID)) {
                chosen.push_back(fileID);
            }
        }
    }
    // What the answer does not cover stays as it was and is asked about again at the next refresh.
    for (const auto& fileID : listed_) {
        known_.erase(fileID);
    }
    for (const auto& fileID : chosen) {
        known_.insert(fileID);
    }
    spdlog::info("Missing files: {} of {} answered", chosen.size(), listed_.size());
    listed_.clear();
    if (chosen.empty()) {
        return;
    }
    if (*reply.answer == MissingFilesQuestion::Answer::deleteData) {
        removeMonitors_(chosen);
    } else {
        archiveMonitors_(chosen);
    }
}

} // namespace Ledgerline
