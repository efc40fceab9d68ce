#pragma once

#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Engine/Scores/PMKApplicationScore.h"

#include <QColor>
#include <QImage>
#include <initializer_list>
#include <memory>
#include <utility>

// Applications and scores for the shell's tests. Main thread only.
namespace ShellTestSupport {

// An application whose icon is filled with one colour.
inline PMKApplicationRef application(const QString& identifier, const QString& name = {},
                                     QColor colour = Qt::darkCyan) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return PMKApplication::application(name.isEmpty() ? identifier : name, PMKApplicationId(identifier),
                                       PMKApplicationIcon::applicationIcon(IconImage(image), identifier));
}

// A score with the given words in the given hours.
inline std::shared_ptr<PMKApplicationScore>
score(const PMKApplicationRef& application,
      std::initializer_list<std::pair<quint64, quint64>> hoursAndWords) {
    auto wordCount = std::make_shared<PMKFragmentedWordCount>();
    for (const auto& [hour, words] : hoursAndWords) {
        wordCount->setCurrentFragment(PMKDayFragmentIndex(hour));
        for (quint64 i = 0; i < words; ++i) {
            wordCount->nextIncrement();
        }
    }
    return std::make_shared<PMKApplicationScore>(application, wordCount);
}

} // namespace ShellTestSupport
