#include "PMKWordCountFactory.h"

#include "Platform/Diagnostics/NamedException.h"

#include <cmath>
#include <optional>

namespace {

// 2^64, the first whole number beyond the unsigned 64-bit range.
constexpr double beyondUnsigned64 = 18446744073709551616.0;

std::optional<quint64> storedCount(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qlonglong number = value.toLongLong();
        if (number < 0) {
            return std::nullopt;
        }
        return static_cast<quint64>(number);
    }
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || number < 0 || number != std::floor(number) ||
            number >= beyondUnsigned64) {
            return std::nullopt;
        }
        return static_cast<quint64>(number);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

PMKFragmentedWordCount::WordCountFragments PMKWordCountFactory::emptyDayFragments() const {
    return PMKFragmentedWordCount::WordCountFragments(
        QList<PMKWordCount>(PMKDayFragmentIndex::fragmentCount));
}

std::shared_ptr<PMKFragmentedWordCount> PMKWordCountFactory::createDailyWordCount() const {
    return std::make_shared<PMKFragmentedWordCount>(emptyDayFragments());
}

PMKFragmentedWordCount::WordCountFragments
PMKWordCountFactory::dayFragmentsFromCounts(const QVariantList& counts) const {
    QList<PMKWordCount> wordCounts;
    wordCounts.reserve(counts.size());
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const std::optional<quint64> count = storedCount(counts.at(i));
        if (!count) {
            throw NamedException(
                ExceptionName::invalidArgument,
                QStringLiteral("a stored word count must be a whole number from 0 to 18446744073709551615"),
                {{QStringLiteral("index"), i}, {QStringLiteral("count"), counts.at(i)}});
        }
        wordCounts.append(PMKWordCount(*count));
    }
    return PMKFragmentedWordCount::WordCountFragments(std::move(wordCounts));
}

std::shared_ptr<PMKFragmentedWordCount>
PMKWordCountFactory::reconstituteDailyWordCount(const QVariantList& counts) const {
    return std::make_shared<PMKFragmentedWordCount>(dayFragmentsFromCounts(counts));
}

std::shared_ptr<PMKFragmentedWordCount>
PMKWordCountFactory::salvageDailyWordCount(const QVariantList& counts) const {
    QList<PMKWordCount> wordCounts(PMKDayFragmentIndex::fragmentCount);
    for (qsizetype i = 0; i < wordCounts.size() && i < counts.size(); ++i) {
        wordCounts[i] = PMKWordCount(storedCount(counts.at(i)).value_or(0));
    }
    return std::make_shared<PMKFragmentedWordCount>(
        PMKFragmentedWordCount::WordCountFragments(std::move(wordCounts)));
}
