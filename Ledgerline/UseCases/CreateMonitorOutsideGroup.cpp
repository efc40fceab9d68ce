#include "Ledgerline/UseCases/CreateMonitorOutsideGroup.h"

#include "Ledgerline/CoreData/CoreDataMonitorRepository.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/FileExistsAlert.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "Monitoring/Services/FileMonitoringError.h"
#include "Monitoring/Services/MonitorFile.h"

#include <QFileInfo>

namespace Ledgerline {

using namespace Monitoring;

namespace {

QString describe(const LocalURL& url) {
    return url.URL().toString();
}

} // namespace

CreateMonitorOutsideGroup::CreateMonitorOutsideGroup(UnitOfWorkFactory unitsOfWork,
                                                     std::shared_ptr<MonitorFile> monitoringService,
                                                     std::shared_ptr<AlertPanel> alertPanel)
    : unitsOfWork_(std::move(unitsOfWork)), monitoringService_(std::move(monitoringService)),
      alertPanel_(std::move(alertPanel)) {}

CreateMonitorOutsideGroup::~CreateMonitorOutsideGroup() = default;

void CreateMonitorOutsideGroup::createMonitor(const NewMonitor& monitor) {
    storeUngroupedMonitor(monitor.fileURL(), monitor.fileID());
}

void CreateMonitorOutsideGroup::storeUngroupedMonitor(const LocalURL& url, const FileID& fileID) {
    DomainEventQueue queue;
    // On the store thread: the alert goes to the main queue and shows once the body has ended.
    auto showFileExistsAlert = [mainQueue = unitsOfWork_.mainQueue(), alertPanel = alertPanel_](
                                   const LocalURL& existing, const QString& monitored) {
        // The alert names the path the document is monitored under, and says why when it was reached by
        // another path (a link, another name).
        const auto otherPath = monitored == existing.recordedPath() ? FileExistsAlert::OtherPath::none
                               : existing.canonical().recordedPath() == monitored
                                   ? FileExistsAlert::OtherPath::symbolicLink
                                   : FileExistsAlert::OtherPath::otherName;
        mainQueue->post([alert = FileExistsAlert(fileExistsAlertName(existing), alertPanel, monitored,
                                                 otherPath)]() mutable { alert.showAlert(); });
    };
    unitsOfWork_.unitOfWork()
        ->when([service = monitoringService_, vendor = unitsOfWork_.monitorVendor(), url, fileID, queue,
                showFileExistsAlert](UnitOfWork& unitOfWork) mutable {
            CoreDataMonitorRepository repository(unitOfWork, vendor);
            try {
                service->monitorFile(url, fileID, queue, repository, showFileExistsAlert);
            } catch (const FileMonitoringError& error) {
                if (error.code() == FileMonitoringError::Code::couldNotVendMonitor) {
                    throw ApplicationError::generic(QStringLiteral("Could not vend monitor for URL ") +
                                                    describe(url) + QStringLiteral("."));
                }
                const auto& repositoryError = error.repositoryError();
                // The repository's own check found the file stored after all: the same answer as above.
                if (repositoryError &&
                    repositoryError->code() == MonitorRepositoryError::Code::monitorAlreadyExists) {
                    showFileExistsAlert(url, url.canonical().recordedPath());
                    return;
                }
                throw ApplicationError::generic(
                    QStringLiteral("Could not add monitor for URL ") + describe(url) + QStringLiteral(" (") +
                    QString::fromUtf8(error.what()) + QStringLiteral("): ") +
                    (repositoryError ? QString::fromUtf8(repositoryError->what()) : QString()));
            } catch (const ApplicationError&) {
                throw;
            } catch (const std::exception& error) {
                throw ApplicationError::programmersFault(QStringLiteral("Unexpected generic error ") +
                                                         QString::fromUtf8(error.what()));
            }
        })
        .onError(unitsOfWork_.reportingErrors(QStringLiteral("Could not store ungrouped monitor"),
                                              QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__),
                                              __LINE__))
        .finallyPublishing(queue)
        .execute();
}

QString CreateMonitorOutsideGroup::fileExistsAlertName(const LocalURL& url) {
    if (const auto name = url.fileName()) {
        return *name;
    }
    // Gone since it was picked: the name it had then.
    const QString recorded = QFileInfo(url.recordedPath()).fileName();
    if (!recorded.isEmpty()) {
        return recorded;
    }
    if (!url.recordedPath().isEmpty()) {
        return url.recordedPath();
    }
    programmerError(QStringLiteral("Cannot determine file name of URL ") + describe(url) +
                        QStringLiteral("."),
                    QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__), __LINE__);
    return QStringLiteral("(Unknown)");
}

} // namespace Ledgerline
