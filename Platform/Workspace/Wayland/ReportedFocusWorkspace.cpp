#include "ReportedFocusWorkspace.h"

#include "Platform/Workspace/DesktopEntryReader.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <utility>

namespace {

// The applications seen in front that are kept for the watch list's choice: a day's worth of switching
// between real applications, and a bound whatever a provider reports.
constexpr qsizetype maximumSeen = 64;

} // namespace

ReportedFocusWorkspace::ReportedFocusWorkspace(std::unique_ptr<DesktopApplicationIndex> applications,
                                               QString desktop, std::shared_ptr<NotificationCenter> center,
                                               QStringList ownIds)
    : applications_(applications ? std::move(applications) : std::make_unique<DesktopApplicationIndex>()),
      desktop_(std::move(desktop)), center_(std::move(center)), ownIds_(std::move(ownIds)) {}

void ReportedFocusWorkspace::reportActiveApplication(const QString& applicationId) {
    updateFrontmost(applicationId);
    if (!std::exchange(hasReports_, true)) {
        if (center_) {
            center_->post(WorkspaceFrontmostUnknownReasonDidChangeNotification, this);
        }
        if (firstReportHandler_) {
            std::exchange(firstReportHandler_, {})();
        }
    }
}

void ReportedFocusWorkspace::updateFrontmost(const QString& applicationId) {
    QString id = applicationId.trimmed();
    if (id.endsWith(QLatin1String(".desktop"))) {
        id.chop(8);
    }
    // GNOME names a window no desktop file claims "window:N": no application, and nothing to offer.
    static const QRegularExpression windowBacked(QStringLiteral("^window:\\d+$"));
    if (id.isEmpty() || windowBacked.match(id).hasMatch()) {
        frontmost_.reset();
        return;
    }
    if (frontmost_ && frontmost_->bundleIdentifier == id) {
        return;
    }
    RunningApplication described = describe(id);
    // One of this program's own windows: typing there is the program's, and it is never offered.
    if (isOwn(id) || isOwn(described.safeIdentifierFallback())) {
        frontmost_.reset();
        return;
    }
    frontmost_ = std::move(described);
    seen_.removeIf([&](const RunningApplication& application) {
        return application.bundleIdentifier == frontmost_->bundleIdentifier;
    });
    seen_.append(*frontmost_);
    if (seen_.size() > maximumSeen) {
        seen_.remove(0, seen_.size() - maximumSeen);
    }
}

std::optional<RunningApplication> ReportedFocusWorkspace::frontmostApplication() const {
    return frontmost_;
}

QList<RunningApplication> ReportedFocusWorkspace::runningApplications() const {
    return seen_;
}

IconImage ReportedFocusWorkspace::iconForFile(const QString& path) const {
    const auto entry = DesktopEntryReader::read(path);
    return entry ? applications_->iconForEntry(*entry) : IconImage();
}

RunningApplication ReportedFocusWorkspace::describe(const QString& applicationId) const {
    RunningApplication application;
    auto entry = applications_->entryForId(applicationId);
    if (!entry) {
        entry = applications_->entryForWindowClass(applicationId, applicationId);
    }
    if (entry) {
        application.localizedName = entry->localizedName.isEmpty() ? entry->name : entry->localizedName;
        application.bundleIdentifier = entry->id;
        application.icon = applications_->iconForEntry(*entry);
    } else {
        application.localizedName = applicationId;
        application.bundleIdentifier = applicationId;
    }
    return application;
}

bool ReportedFocusWorkspace::isOwn(const QString& applicationId) const {
    return ownIds_.contains(applicationId, Qt::CaseInsensitive);
}

QString ReportedFocusWorkspace::frontmostUnknownReason() const {
    if (hasReports_) {
        return {};
    }
    if (desktop_.contains(QLatin1String("GNOME"), Qt::CaseInsensitive)) {
        return QCoreApplication::translate(
            "ReportedFocusWorkspace",
            "Words count in the total only: GNOME tells Penmark which application is in front through "
            "Penmark's Shell extension. Turn it on with: gnome-extensions enable penmark-focus@penmark.org, "
            "then log in again.");
    }
    return QCoreApplication::translate("ReportedFocusWorkspace",
                                       "Words count in the total only: this desktop doesn't tell Penmark "
                                       "which application is in front.");
}
