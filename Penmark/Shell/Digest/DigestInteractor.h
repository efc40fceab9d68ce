#pragma once

#include "Penmark/Engine/Applications/PMKApplicationWhitelist.h"
#include "Penmark/Engine/Recording/PMKProvidesRecordingData.h"
#include "Penmark/Shell/DayData/PMKApplicationAppDataTranslator.h"
#include "Penmark/Shell/DayData/PMKDayCountData.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Reads today for the digest from the recording in memory and changes the watch list. The recording
// outlives the interactor; the watch list and the application factory are shared with the recording.
// Main thread only.
class DigestInteractor {
public:
    // Why the frontmost application can't be known now (see Workspace::frontmostUnknownReason).
    using PerApplicationNotice = std::function<QString()>;

    DigestInteractor(PMKProvidesRecordingData& dailyRecordingDataSource,
                     std::shared_ptr<PMKApplicationWhitelist> whitelist,
                     std::shared_ptr<PMKApplicationFactory> applicationFactory,
                     PerApplicationNotice perApplicationNotice = {});

    // Today's scores, with a row of 0 words for every watched application without words.
    // Today's words in every application, watched or not.
    quint64 allApplicationsTotal() const { return dailyRecordingDataSource_.dailyTotalWordCount(); }
    std::shared_ptr<PMKDayCountData> dayCountData() const;
    QString perApplicationNotice() const {
        return perApplicationNotice_ ? perApplicationNotice_() : QString();
    }
    // The running regular applications that are not watched.
    std::vector<PMKAppData> unfamiliarApplications() const;
    // The applications of the desktop files, added together; files that are no application's are skipped.
    void addApplicationsFromURLs(const QStringList& paths);

    const PMKApplicationAppDataTranslator& translator() const { return translator_; }
    const std::shared_ptr<PMKApplicationWhitelist>& whitelist() const { return whitelist_; }

private:
    PMKProvidesRecordingData& dailyRecordingDataSource_;
    std::shared_ptr<PMKApplicationWhitelist> whitelist_;
    PMKApplicationAppDataTranslator translator_;
    PerApplicationNotice perApplicationNotice_;
};
