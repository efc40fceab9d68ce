#include "Penmark/Engine/Applications/PMKApplicationFactory.h"

#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Platform/Workspace/DesktopEntryReader.h"

#include <QFileInfo>

PMKApplicationFactory::PMKApplicationFactory(
    std::shared_ptr<PMKApplicationIconRepository> applicationIconRepository,
    std::shared_ptr<Workspace> workspace)
    : applicationIconRepository_(std::move(applicationIconRepository)), workspace_(std::move(workspace)) {
    if (!workspace_) {
        programStop(QStringLiteral("an application factory was made without a workspace"));
    }
}

PMKApplicationRef PMKApplicationFactory::createApplication(const QString& name, const QString& identifier,
                                                           std::shared_ptr<PMKApplicationIcon> icon) const {
    return PMKApplication::application(name, PMKApplicationId(identifier), std::move(icon));
}

PMKApplicationRef PMKApplicationFactory::createApplicationFromRunningApplication(
    const RunningApplication& runningApplication) const {
    return createApplication(runningApplication.localizedName, runningApplication.safeIdentifierFallback(),
                             createApplicationIconFromRunningApplication(runningApplication));
}

std::shared_ptr<PMKApplicationIcon> PMKApplicationFactory::createApplicationIconFromRunningApplication(
    const RunningApplication& runningApplication) const {
    return PMKApplicationIcon::applicationIcon(runningApplication.icon,
                                               runningApplication.safeIdentifierFallback());
}

PMKApplicationRef PMKApplicationFactory::createApplicationFromAppAtURL(const QString& path) const {
    if (path.isEmpty()) {
        return nullptr;
    }
    const auto entry = DesktopEntryReader::read(path);
    if (!entry || entry->id.isEmpty()) {
        return nullptr;
    }
    QString name = entry->localizedName;
    if (name.isEmpty()) {
        name = QFileInfo(path).fileName();
        name.chop(QStringLiteral(".desktop").size());
    }
    auto icon = PMKApplicationIcon::applicationIcon(workspace_->iconForFile(path), entry->id);
    return createApplication(name, entry->id, std::move(icon));
}

PMKApplicationRef
PMKApplicationFactory::reconstituteApplicationFrom(const QVariantMap& applicationData) const {
    const QVariant name = applicationData.value(PMKApplicationKey::name);
    const QVariant identifier = applicationData.value(PMKApplicationKey::identifier);
    if (name.typeId() != QMetaType::QString || identifier.typeId() != QMetaType::QString) {
        throw NamedException(ExceptionName::internalInconsistency,
                             QStringLiteral("The applicationData dictionary provided does not conform to the "
                                            "expected structure or misses values."),
                             {{QStringLiteral("applicationData"), applicationData}});
    }
    if (!applicationIconRepository_) {
        programStop(QStringLiteral("an application factory without an icon repository cannot rebuild stored "
                                   "applications"));
    }
    const QString id = identifier.toString();
    return createApplication(name.toString(), id, applicationIconRepository_->applicationIconFor(id));
}
