#pragma once

#include "Penmark/Engine/Counting/PMKWordCountFactory.h"
#include "Penmark/Engine/Scores/PMKApplicationScore.h"

#include <QVariantMap>
#include <memory>

class PMKApplicationRepository;

// Makes scores, and rebuilds them from stored { "id": ..., "counts": [...] } dictionaries.
// Main thread only.
class PMKApplicationScoreFactory {
public:
    // Without a repository, the registry's application repository is taken on first use.
    explicit PMKApplicationScoreFactory(
        std::shared_ptr<PMKApplicationRepository> applicationRepository = nullptr);
    static std::shared_ptr<PMKApplicationScoreFactory> applicationScoreFactory();

    const PMKWordCountFactory& wordCountFactory() const { return wordCountFactory_; }
    std::shared_ptr<PMKApplicationRepository> applicationRepository() const;
    void setApplicationRepository(std::shared_ptr<PMKApplicationRepository> repository);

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
    mutable std::shared_ptr<PMKApplicationRepository> applicationRepository_;
};
