#include "PMKFragmentedWordCount.h"

#include <QStringList>

PMKFragmentedWordCount::PMKFragmentedWordCount()
    : PMKFragmentedWordCount(WordCountFragments(QList<PMKWordCount>(PMKDayFragmentIndex::fragmentCount))) {}

PMKFragmentedWordCount::PMKFragmentedWordCount(WordCountFragments dayFragments)
    : dayFragments_(std::move(dayFragments)), currentFragment_(0) {}

quint64 PMKFragmentedWordCount::count() const {
    quint64 total = 0;
    for (const PMKWordCount& slot : dayFragments_.fragments()) {
        total = PMKWordCount::saturatingSum(total, slot.count());
    }
    return total;
}

PMKWordCount PMKFragmentedWordCount::objectAtCurrentFragment() const {
    return dayFragments_.fragmentAtIndex(currentFragment_);
}

PMKFragmentedWordCount& PMKFragmentedWordCount::nextIncrement() {
    dayFragments_.setFragment(objectAtCurrentFragment().nextIncrement(), currentFragment_);
    return *this;
}

bool PMKFragmentedWordCount::raiseFragmentsToAtLeast(const QList<quint64>& floor) {
    bool raised = false;
    WordCountFragments fragments = dayFragments_;
    for (qsizetype i = 0; i < floor.size() && i < fragments.fragments().size(); ++i) {
        const PMKDayFragmentIndex index(static_cast<quint64>(i));
        if (fragments.fragmentAtIndex(index).count() < floor[i]) {
            fragments.setFragment(PMKWordCount(floor[i]), index);
            raised = true;
        }
    }
    if (raised) {
        dayFragments_ = std::move(fragments);
    }
    return raised;
}

QList<quint64> PMKFragmentedWordCount::integerValueFragments() const {
    QList<quint64> counts;
    counts.reserve(dayFragments_.fragments().size());
    for (const PMKWordCount& slot : dayFragments_.fragments()) {
        counts.append(slot.count());
    }
    return counts;
}

QVariant PMKFragmentedWordCount::dictionaryRepresentation() const {
    return dayFragments_.dictionaryRepresentation();
}

std::shared_ptr<PMKFragmentedWordCount> PMKFragmentedWordCount::copy() const {
    auto duplicate = std::make_shared<PMKFragmentedWordCount>(dayFragments_);
    duplicate->setCurrentFragment(currentFragment_);
    return duplicate;
}

QString PMKFragmentedWordCount::debugDescription() const {
    QStringList slotTexts;
    for (const quint64 slot : integerValueFragments()) {
        slotTexts.append(QString::number(slot));
    }
    return QStringLiteral("<PMKFragmentedWordCount: 0x%1>\n total: %2 (%3)")
        .arg(reinterpret_cast<quintptr>(this), 0, 16)
        .arg(count())
        .arg(slotTexts.join(QStringLiteral(", ")));
}
