#pragma once

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Workspace/Workspace.h"
#include "Platform/Workspace/X11/DesktopApplicationIndex.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The workspace of a Wayland session, where no client may ask which window is in front: the compositor's
// side tells it (a wlroots foreign-toplevel listener, a KWin script, a GNOME Shell extension), each
// reporting the application id of the focused window. The id is matched to a desktop entry as a window's
// class is on X11. Until a provider reports, there is no frontmost application, and words count in the
// total only. Window titles never come here.
// Main thread only.
class ReportedFocusWorkspace final : public Workspace {
public:
    // No index means one over the standard data folders. The desktop is XDG_CURRENT_DESKTOP's value: it
    // decides the step the reason names while nothing has reported. The centre, when given, hears
    // WorkspaceFrontmostUnknownReasonDidChangeNotification when the first report ends the reason. The own
    // ids are this program's (its desktop-file id, its window class), in any case: its windows in front
    // are no application's, are never offered for the watch list and count for nothing.
    explicit ReportedFocusWorkspace(std::unique_ptr<DesktopApplicationIndex> applications = {},
                                    QString desktop = {}, std::shared_ptr<NotificationCenter> center = {},
                                    QStringList ownIds = {});

    // The application whose window now has the focus, by the id its compositor gives ("org.gnome.TextEditor",
    // "org.gnome.TextEditor.desktop", "firefox"); empty when no window has it.
    void reportActiveApplication(const QString& applicationId);
    // Whether any provider has reported since the start.
    bool hasReports() const { return hasReports_; }
    // Called once, after the first report has set the application in front.
    void setFirstReportHandler(std::function<void()> handler) { firstReportHandler_ = std::move(handler); }

    std::optional<RunningApplication> frontmostApplication() const override;
    QList<RunningApplication> runningApplications() const override;
    IconImage iconForFile(const QString& path) const override;
    QString frontmostUnknownReason() const override;

private:
    void updateFrontmost(const QString& applicationId);
    RunningApplication describe(const QString& applicationId) const;
    bool isOwn(const QString& applicationId) const;

    std::unique_ptr<DesktopApplicationIndex> applications_;
    QString desktop_;
    std::shared_ptr<NotificationCenter> center_;
    QStringList ownIds_;
    std::optional<RunningApplication> frontmost_;
    // The applications seen in front during this run, most recent last; the oldest leave beyond a few dozen.
    QList<RunningApplication> seen_;
    bool hasReports_ = false;
    std::function<void()> firstReportHandler_;
};
