#include "Penmark/Engine/Scores/PMKApplicationScoreFactory.h"

#include "Platform/Diagnostics/ProgramStop.h"

PMKApplicationScoreFactory::PMKApplicationScoreFactory(std::shared_ptr<PMKFindsApplications> applications)
    : applications_(std::move(applications)) {}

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
    if (!applications_) {
        programStop(QStringLiteral("a score factory without applications cannot rebuild stored scores"));
    }
    return applications_->findById(PMKApplicationId(identifier.toString()));
}

std::shared_ptr<PMKFragmentedWordCount>
PMKApplicationScoreFactory::reconstituteWordCount(const QVariantMap& dictionary) const {
    return wordCountFactory_.reconstituteDailyWordCount(
        dictionary.value(PMKApplicationScoreKey::counts).toList());
}
