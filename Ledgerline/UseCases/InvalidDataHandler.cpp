#include "Ledgerline/UseCases/InvalidDataHandler.h"

#include "Ledgerline/Util/ErrorHandler.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "Monitoring/Events/AccessingURLFailed.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

namespace {

// As written; a file that is gone has the extension of the name it was found under.
QString extensionOf(const LocalURL& url) {
    if (const auto current = url.pathExtension()) {
        return *current;
    }
    const QString& path = url.recordedPath();
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

} // namespace

std::shared_ptr<InvalidDataHandler>
InvalidDataHandler::create(DomainEventPublisher& eventPublisher, std::shared_ptr<ErrorHandler> errorHandler,
                           std::shared_ptr<const WordCountStrategyRegistry> strategyRegistry) {
    std::shared_ptr<InvalidDataHandler> handler(
        new InvalidDataHandler(std::move(errorHandler), std::move(strategyRegistry)));
    const std::weak_ptr<InvalidDataHandler> weak = handler;
    handler->accessingURLFailedSubscription_ =
        eventPublisher.subscribe<AccessingURLFailed>([weak](const AccessingURLFailed& event) {
            if (auto alive = weak.lock()) {
                alive->accessingURLFailed(event.URL());
            }
        });
    handler->fileContentsChangedSubscription_ =
        eventPublisher.subscribe<FileContentsChanged>([weak](const FileContentsChanged& event) {
            if (auto alive = weak.lock()) {
                alive->fileFound(event.fileID());
            }
        });
    return handler;
}

InvalidDataHandler::InvalidDataHandler(std::shared_ptr<ErrorHandler> errorHandler,
                                       std::shared_ptr<const WordCountStrategyRegistry> strategyRegistry)
    : errorHandler_(std::move(errorHandler)), strategyRegistry_(std::move(strategyRegistry)) {}

InvalidDataHandler::~InvalidDataHandler() = default;

void InvalidDataHandler::fileFound(const FileID& fileID) {
    std::lock_guard lock(mutex_);
    reportedFiles_.remove(fileID.identifier());
}

void InvalidDataHandler::handleUnmonitorableURLInfo(const URLInfo& info) {
    {
        std::lock_guard lock(mutex_);
        if (reportedFiles_.contains(info.fileID().identifier())) {
            spdlog::info("File {} still cannot be counted; reported already",
                         info.fileID().identifier().toStdString());
            return;
        }
        reportedFiles_.insert(info.fileID().identifier());
    }
    const QString function = QString::fromUtf8(Q_FUNC_INFO);
    const QString description = info.URL().toString();
    const QString extension = extensionOf(info.localURL());
    if (!extension.isEmpty() && strategyRegistry_->supportedFileExtensions().contains(extension)) {
        if (fileExistsAtURL(info.localURL()).exists) {
            programmerError(QStringLiteral("Unhandled unmonitorable URL ") + description, function,
                            QStringLiteral(__FILE__), __LINE__);
        } else {
            errorHandler_->handle(
                QStringLiteral("The file ") + description +
                    QStringLiteral(" does not exist, which should have been handled already."),
                function, QStringLiteral(__FILE__), __LINE__);
        }
        return;
    }
    errorHandler_->handle(
        QStringLiteral("The file type of ") + description +
            QStringLiteral(
                " is not supported and should not have been allowed in the first place. Maybe the file "
                "was renamed and this extension is not recognized?"),
        function, QStringLiteral(__FILE__), __LINE__);
}

void InvalidDataHandler::accessingURLFailed(const QUrl& url) {
    {
        std::lock_guard lock(mutex_);
        if (reportedURLs_.contains(url)) {
            spdlog::info("A monitored file still cannot be read; reported already");
            return;
        }
        reportedURLs_.insert(url);
    }
    errorHandler_->handle(QStringLiteral("Could not retrieve data from: ") + url.toString(),
                          QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__), __LINE__);
}

} // namespace Ledgerline
