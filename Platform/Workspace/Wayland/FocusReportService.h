#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class ReportedFocusWorkspace;

// Where a KWin script or a GNOME Shell extension reports the focused application on the session bus:
// object "/org/penmark/Penmark/Focus", interface "org.penmark.Penmark.Focus", method
// ReportActiveApplication(s). Only this user's session bus reaches it, and of its peers only the desktop's
// own compositor is heeded: a report from a connection whose process runs another program (by the file it
// was started from) is dropped, so that no other program of the session decides where words are counted.
// Main thread only.
class FocusReportService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.penmark.Penmark.Focus")
public:
    static QString objectPath() { return QStringLiteral("/org/penmark/Penmark/Focus"); }
    // The programs that carry the focus providers: GNOME Shell and KWin.
    static QStringList providerPrograms() {
        return {QStringLiteral("gnome-shell"), QStringLiteral("kwin_wayland"), QStringLiteral("kwin_x11")};
    }

    FocusReportService(std::shared_ptr<ReportedFocusWorkspace> workspace, QObject* parent = nullptr);

    // Exports the object on the bus; false (logged) when the path is taken or the bus is away.
    bool publish(QDBusConnection bus);

public slots:
    Q_SCRIPTABLE void ReportActiveApplication(const QString& applicationId);

private:
    bool callerIsProvider();

    std::shared_ptr<ReportedFocusWorkspace> workspace_;
    // The bus name of the provider last found, asked about once; a name is never reused on a bus.
    QString provider_;
    bool strangerLogged_ = false;
};
