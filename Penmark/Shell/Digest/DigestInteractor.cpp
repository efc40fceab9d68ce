#include "Penmark/Shell/Digest/DigestInteractor.h"

#include "Penmark/Shell/DayData/PMKDayCountDataBuilder.h"
#include "Platform/Diagnostics/ProgramStop.h"

DigestInteractor::DigestInteractor(PMKProvidesRecordingData& dailyRecordingDataSource,
                                   std::shared_ptr<PMKApplicationWhitelist> whitelist,
                                   std::shared_ptr<PMKApplicationFactory> applicationFactory,
                                   PerApplicationNotice perApplicationNotice)
    : dailyRecordingDataSource_(dailyRecordingDataSource), whitelist_(std::move(whitelist)),
      translator_(std::move(applicationFactory)), perApplicationNotice_(std::move(perApplicationNotice)) {
    if (!whitelist_ || !translator_.applicationFactory()) {
        programStop(QStringLiteral("The digest needs the watch list and an application factory"));
    }
}

std::shared_ptr<PMKDayCountData> DigestInteractor::dayCountData() const {
    const auto scores = dailyRecordingDataSource_.dailyApplicationScores();
    const auto pool = dailyRecordingDataSource_.applicationPool();
    PMKDayCountDataBuilder builder;
    builder.setAppCountsToApplicationScores(scores, pool ? pool->knownApplications()
                                                         : std::vector<PMKApplicationRef>());
    builder.setDayFragmentsToApplicationScores(scores);
    return builder.build();
}

std::vector<PMKAppData> DigestInteractor::unfamiliarApplications() const {
    std::vector<PMKAppData> applications;
    if (const auto pool = dailyRecordingDataSource_.applicationPool()) {
        for (const auto& application : pool->visibleButUnknownApplications()) {
            applications.push_back(PMKApplicationAppDataTranslator::appDataFromApplication(*application));
        }
    }
    return applications;
}

void DigestInteractor::addApplicationsFromURLs(const QStringList& paths) {
    std::vector<PMKApplicationRef> applications;
    for (const QString& path : paths) {
        if (auto application = translator_.applicationFactory()->createApplicationFromAppAtURL(path)) {
            applications.push_back(std::move(application));
        }
    }
    if (!applications.empty()) {
        whitelist_->addApplications(applications);
    }
}
