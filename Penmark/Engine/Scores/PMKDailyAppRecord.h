#pragma once

#include "Penmark/Engine/Scores/PMKApplicationScore.h"

#include <QDateTime>
#include <memory>

// One watched application's score on one day.
// Shared: held by its day's record set and by the callers the set hands it to.
// Main thread only.
class PMKDailyAppRecord : public PMKAssemblesDictionaryRepresentation {
public:
    PMKDailyAppRecord() = delete;
    PMKDailyAppRecord(QDateTime date, std::shared_ptr<PMKApplicationScore> applicationScore);

    const QDateTime& date() const { return date_; }
    void setDate(QDateTime date) { date_ = std::move(date); }
    const std::shared_ptr<PMKApplicationScore>& applicationScore() const { return applicationScore_; }
    std::shared_ptr<PMKApplication> application() const;
    quint64 count() const { return applicationScore_ ? applicationScore_->count() : 0; }

    // The score's form; an invalid value without a score.
    QVariant dictionaryRepresentation() const override;

private:
    QDateTime date_;
    std::shared_ptr<PMKApplicationScore> applicationScore_;
};
