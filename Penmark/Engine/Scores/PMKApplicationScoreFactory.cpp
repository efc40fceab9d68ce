#include "Penmark/Engine/Scores/PMKApplicationScoreFactory.h"

#include "Penmark/Engine/Records/PMKApplicationRepository.h"
#include "Penmark/Engine/Records/PMKRepositories.h"

PMKApplicationScoreFactory::PMKApplicationScoreFactory(
    std::shared_ptr<PMKApplicationRepository> applicationRepository)
    : applicationRepository_(std::move(applicationRepository)) {}

std::shared_ptr<PMKApplicationScoreFactory> PMKApplicationScoreFactory::applicationScoreFactory() {
    return std::make_shared<PMKApplicationScoreFactory>();
}

std::shared_ptr<PMKApplicationRepository> PMKApplicationScoreFactory::applicationRepository() const {
    if (!applicationRepository_) {
        applicationRepository_ = PMKRepositories::defaultInstance()->applicationRepository();
    }
    return applicationRepository_;
}

void PMKApplicationScoreFactory::setApplicationRepository(
    std::shared_ptr<PMKApplicationRepository> repository) {
    applicationRepository_ = std::move(repository);
}

std::shared_ptr<PMKApplicationScore>
PMKApplicationScoreFactory::applicationScoreFor(std::shared_ptr<PMKApplication> application,
                                                std::shared_ptr<PMKFragmentedWordCount> wordCount) const {
    return std::make_shared<PMKApplicationScore>(std::move(application), std::move(wordCount));
}

std::shared_ptr<PMKApplicationScore>
PMKApplicationScoreFactory::reconstituteApplicationScore(const QVariantMap& dictionary) const {
    auto application = reconstituteApplication(dictionary);
    if (!application) {
        return nullptr;
    }
    return applicationScoreFor(std::move(application), reconstituteWordCount(dictionary));
}

std::shared_ptr<PMKApplication>
PMKApplicationScoreFactory::reconstituteApplication(const QVariantMap& dictionary) const {
    const QVariant identifier = dictionary.value(PMKApplicationScoreKey::identifier);
    if (identifier.typeId() != QMetaType::QString) {
        return nullptr;
    }
    return applicationRepository()->findById(PMKApplicationId(identifier.toString()));
}

std::shared_ptr<PMKFragmentedWordCount>
PMKApplicationScoreFactory::reconstituteWordCount(const QVariantMap& dictionary) const {
    return wordCountFactory_.reconstituteDailyWordCount(
        dictionary.value(PMKApplicationScoreKey::counts).toList());
}
