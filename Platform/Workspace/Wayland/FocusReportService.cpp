#include "FocusReportService.h"

#include "Platform/Workspace/Wayland/ReportedFocusWorkspace.h"

#include <QDBusError>
#include <spdlog/spdlog.h>

FocusReportService::FocusReportService(std::shared_ptr<ReportedFocusWorkspace> workspace, QObject* parent)
    : QObject(parent), workspace_(std::move(workspace)) {}

bool FocusReportService::publish(QDBusConnection bus) {
    if (!bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots)) {
        spdlog::warn("the focus reports can't be received on the session bus: {}",
                     bus.lastError().message().toStdString());
        return false;
    }
    return true;
}

void FocusReportService::ReportActiveApplication(const QString& applicationId) {
    // An application id is a short name; anything else is no report.
    if (applicationId.size() > 255) {
        return;
    }
    workspace_->reportActiveApplication(applicationId);
}
