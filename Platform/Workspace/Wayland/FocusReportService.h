#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <memory>

class ReportedFocusWorkspace;

// Where a KWin script or a GNOME Shell extension reports the focused application on the session bus:
// object "/org/penmark/Penmark/Focus", interface "org.penmark.Penmark.Focus", method
// ReportActiveApplication(s). Only this user's session bus reaches it.
// Main thread only.
class FocusReportService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.penmark.Penmark.Focus")
public:
    static QString objectPath() { return QStringLiteral("/org/penmark/Penmark/Focus"); }

    FocusReportService(std::shared_ptr<ReportedFocusWorkspace> workspace, QObject* parent = nullptr);

    // Exports the object on the bus; false (logged) when the path is taken or the bus is away.
    bool publish(QDBusConnection bus);

public slots:
    Q_SCRIPTABLE void ReportActiveApplication(const QString& applicationId);

private:
    std::shared_ptr<ReportedFocusWorkspace> workspace_;
};
