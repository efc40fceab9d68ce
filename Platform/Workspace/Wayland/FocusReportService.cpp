#include "FocusReportService.h"

#include "Platform/Workspace/Wayland/ReportedFocusWorkspace.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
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
    if (applicationId.size() > 255) {
        return;
    }
    if (!calledFromDBus()) {
        workspace_->reportActiveApplication(applicationId);
        return;
    }
    const QString sender = message().service();
    if (!provider_.isEmpty() && sender == provider_) {
        workspace_->reportActiveApplication(applicationId);
        return;
    }
    if (strangers_.contains(sender)) {
        return;
    }
    const auto waiting = awaited_.find(sender);
    if (waiting != awaited_.end()) {
        // Only the latest report of a connection being judged counts; the earlier one is answered now.
        if (waiting->call.isReplyRequired()) {
            connection().send(waiting->call.createReply());
        }
        setDelayedReply(true);
        *waiting = {applicationId, message(), connection().name()};
        return;
    }
    if (awaited_.size() >= maximumAwaited) {
        return;
    }
    setDelayedReply(true);
    awaited_.insert(sender, {applicationId, message(), connection().name()});
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    ask << sender;
    auto* watcher = new QDBusPendingCallWatcher(connection().asyncCall(ask, 5000), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this, sender](QDBusPendingCallWatcher* call) {
                         const QDBusPendingReply<uint> pid = *call;
                         call->deleteLater();
                         judge(sender, pid.isValid() ? pid.value() : 0, pid.isValid());
                     });
}

void FocusReportService::judge(const QString& sender, uint pid, bool known) {
    const Awaited awaited = awaited_.take(sender);
    QString program;
    if (known) {
        // The file the process was started from; " (deleted)" once an upgrade replaced it.
        program = QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget()).fileName();
        program.remove(QLatin1String(" (deleted)"));
    }
    const bool provider = !program.isEmpty() && providerPrograms().contains(program);
    if (provider) {
        provider_ = sender;
        workspace_->reportActiveApplication(awaited.applicationId);
    } else {
        rememberStranger(sender);
        if (!std::exchange(strangerLogged_, true)) {
            spdlog::warn("a focus report from a program that is not the desktop's compositor was dropped");
        }
    }
    if (awaited.call.isReplyRequired()) {
        QDBusConnection(awaited.connectionName).send(awaited.call.createReply());
    }
}

void FocusReportService::rememberStranger(const QString& sender) {
    strangers_.insert(sender);
    strangerOrder_.append(sender);
    while (strangerOrder_.size() > maximumStrangers) {
        strangers_.remove(strangerOrder_.takeFirst());
    }
}
