#pragma once

#include "Penmark/Engine/Applications/PMKFindsApplications.h"
#include "Penmark/Engine/Counting/PMKWordCountFactory.h"
#include "Penmark/Engine/Scores/PMKApplicationScore.h"

#include <QVariantMap>
#include <memory>

// Makes scores, and rebuilds them from stored { "id": ..., "counts": [...] } dictionaries.
// Shared: held by the record factories that rebuild with it and by whoever made it; the applications it
// rebuilds from are shared with whoever made it.
// Main thread only.
class PMKApplicationScoreFactory {
public:
    // The applications are needed only to rebuild stored scores: a factory that only makes scores is
    // given none, and stops the program when asked to rebuild one.
    explicit PMKApplicationScoreFactory(std::shared_ptr<PMKFindsApplications> applications);

    const PMKWordCountFactory& wordCountFactory() const { return wordCountFactory_; }
    const std::shared_ptr<PMKFindsApplications>& applications() const { return applications_; }

    std::shared_ptr<PMKApplicationScore>
    applicationScoreFor(std::shared_ptr<PMKApplication> application,
                        std::shared_ptr<PMKFragmentedWordCount> wordCount) const;
    // nullptr when the identifier is missing or names no stored application; throws NamedException when
    // the counts are not 24 numbers.
    std::shared_ptr<PMKApplicationScore> reconstituteApplicationScore(const QVariantMap& dictionary) const;
    std::shared_ptr<PMKApplication> reconstituteApplication(const QVariantMap& dictionary) const;
    std::shared_ptr<PMKFragmentedWordCount> reconstituteWordCount(const QVariantMap& dictionary) const;

private:
    PMKWordCountFactory wordCountFactory_;
    std::shared_ptr<PMKFindsApplications> applications_;
};
