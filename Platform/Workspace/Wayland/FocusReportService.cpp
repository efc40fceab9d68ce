#include "FocusReportService.h"

#include "Platform/Workspace/Wayland/ReportedFocusWorkspace.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QFileInfo>
#include <spdlog/spdlog.h>
#include <utility>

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
    if (applicationId.size() > 255 || (calledFromDBus() && !callerIsProvider())) {
        return;
    }
    workspace_->reportActiveApplication(applicationId);
}

bool FocusReportService::callerIsProvider() {
    const QString sender = message().service();
    if (!provider_.isEmpty() && sender == provider_) {
        return true;
    }
    QDBusConnectionInterface* bus = connection().interface();
    const QDBusReply<uint> pid = bus ? bus->servicePid(sender) : QDBusReply<uint>();
    QString program;
    if (pid.isValid()) {
        // The file the process was started from; " (deleted)" once an upgrade replaced it.
        program =
            QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid.value())).symLinkTarget()).fileName();
        program.remove(QLatin1String(" (deleted)"));
    }
    if (!program.isEmpty() && providerPrograms().contains(program)) {
        provider_ = sender;
        return true;
    }
    if (!std::exchange(strangerLogged_, true)) {
        spdlog::warn("a focus report from a program that is not the desktop's compositor was dropped");
    }
    return false;
}
