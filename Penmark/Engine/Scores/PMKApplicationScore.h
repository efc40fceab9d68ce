#pragma once

#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Engine/Counting/PMKFragmentedWordCount.h"

#include <memory>

// One watched application's count of one day. The day count is the live, shared object, so a score
// handed out earlier shows later words of the same day.
// Shared: held by records and by the callers they are handed to; the application and the day count are
// shared with today's bookkeeping.
// Main thread only.
class PMKApplicationScore : public PMKAssemblesDictionaryRepresentation {
public:
    // Not available: a score needs its application and day count.
    PMKApplicationScore() = delete;
    PMKApplicationScore(std::shared_ptr<PMKApplication> application,
                        std::shared_ptr<PMKFragmentedWordCount> wordCount);

    const std::shared_ptr<PMKApplication>& application() const { return application_; }
    const std::shared_ptr<PMKFragmentedWordCount>& wordCount() const { return wordCount_; }
    quint64 count() const { return wordCount_ ? wordCount_->count() : 0; }

    // Equal when the applications are equal and both hold the very same day count.
    bool isEqualToApplicationScore(const PMKApplicationScore& other) const;
    bool operator==(const PMKApplicationScore& other) const { return isEqualToApplicationScore(other); }
    std::size_t hash() const;

    // A new score over the same application and the same day count.
    std::shared_ptr<PMKApplicationScore> copy() const;

    // { "id": identifier, "counts": 24 numbers }
    QVariant dictionaryRepresentation() const override;

private:
    std::shared_ptr<PMKApplication> application_;
    std::shared_ptr<PMKFragmentedWordCount> wordCount_;
};

template <> struct std::hash<PMKApplicationScore> {
    std::size_t operator()(const PMKApplicationScore& score) const noexcept { return score.hash(); }
};

namespace PMKApplicationScoreKey {
inline const QString identifier = QStringLiteral("id");
inline const QString counts = QStringLiteral("counts");
} // namespace PMKApplicationScoreKey
