#include "Penmark/Engine/Scores/PMKApplicationScore.h"

#include <QVariantMap>

PMKApplicationScore::PMKApplicationScore(std::shared_ptr<PMKApplication> application,
                                         std::shared_ptr<PMKFragmentedWordCount> wordCount)
    : application_(std::move(application)), wordCount_(std::move(wordCount)) {}

bool PMKApplicationScore::isEqualToApplicationScore(const PMKApplicationScore& other) const {
    if (this == &other) {
        return true;
    }
    const bool sameApplication = application_ == other.application_ ||
                                 (application_ && other.application_ && *application_ == *other.application_);
    return sameApplication && wordCount_ == other.wordCount_;
}

std::size_t PMKApplicationScore::hash() const {
    const std::size_t applicationHash = application_ ? application_->hash() : 0;
    return applicationHash ^ std::hash<const PMKFragmentedWordCount*>{}(wordCount_.get());
}

std::shared_ptr<PMKApplicationScore> PMKApplicationScore::copy() const {
    return std::make_shared<PMKApplicationScore>(application_, wordCount_);
}

QVariant PMKApplicationScore::dictionaryRepresentation() const {
    return QVariantMap{
        {PMKApplicationScoreKey::identifier, application_ ? application_->identifier() : QString()},
        {PMKApplicationScoreKey::counts, wordCount_ ? wordCount_->dictionaryRepresentation() : QVariant()}};
}
