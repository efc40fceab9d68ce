#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class ReportedFocusWorkspace;

// Where a KWin script or a GNOME Shell extension reports the focused application on the session bus:
// object "/org/penmark/Penmark/Focus", interface "org.penmark.Penmark.Focus", method
// ReportActiveApplication(s). Only this user's session bus reaches it, and of its peers only the desktop's
// own compositor is heeded: a report from a connection whose process runs another program (by the file it
// was started from) is dropped, so that no other program of the session decides where words are counted.
// Each connection is judged once, without waiting: the bus is asked for its process while its latest report
// waits, and the verdict is kept, so that a program that calls again and again costs nothing more. What is
// kept is bounded whatever arrives.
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
    // Connections judged to be no provider that are remembered, and connections awaiting their verdict.
    static constexpr qsizetype maximumStrangers = 256;
    static constexpr qsizetype maximumAwaited = 16;

    FocusReportService(std::shared_ptr<ReportedFocusWorkspace> workspace, QObject* parent = nullptr);

    // Exports the object on the bus; false (logged) when the path is taken or the bus is away.
    bool publish(QDBusConnection bus);

public slots:
    Q_SCRIPTABLE void ReportActiveApplication(const QString& applicationId);

private:
    struct Awaited {
        QString applicationId;
        QDBusMessage call;
        // The connection it came on, by its name in this program.
        QString connectionName;
    };

    void judge(const QString& sender, uint pid, bool known);
    void rememberStranger(const QString& sender);

    std::shared_ptr<ReportedFocusWorkspace> workspace_;
    // The bus name of the provider last found; a name is never reused on a bus.
    QString provider_;
    // The connections found to be other programs, oldest first.
    QSet<QString> strangers_;
    QList<QString> strangerOrder_;
    // Per connection asked about: its latest report, answered once the verdict is in.
    QHash<QString, Awaited> awaited_;
    bool strangerLogged_ = false;
};
