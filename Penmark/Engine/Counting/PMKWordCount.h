#pragma once

#include "Penmark/Engine/Counting/PMKKnowsHowToCount.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <limits>

// An immutable number of words.
// Main thread only.
class PMKWordCount final : public PMKKnowsHowToCount {
public:
    PMKWordCount() = default;
    explicit PMKWordCount(quint64 count) : count_(count) {}

    static PMKWordCount wordCount() { return PMKWordCount(); }
    static PMKWordCount wordCount(quint64 count) { return PMKWordCount(count); }

    quint64 count() const override { return count_; }
    // A new word count one higher (held at the largest unsigned 64-bit number rather than wrapping);
    // this one does not change.
    PMKWordCount nextIncrement() const { return PMKWordCount(saturatingSum(count_, 1)); }

    // Counts only grow: a sum past the largest unsigned 64-bit number stays there.
    static constexpr quint64 saturatingSum(quint64 a, quint64 b) {
        return b > std::numeric_limits<quint64>::max() - a ? std::numeric_limits<quint64>::max() : a + b;
    }

    // The count as an unsigned number.
    QVariant dictionaryRepresentation() const override;
    QString description() const;

    bool operator==(const PMKWordCount& other) const { return count_ == other.count_; }

private:
    quint64 count_ = 0;
};

template <> struct std::hash<PMKWordCount> {
    // The count with its high and low 32-bit halves swapped.
    std::size_t operator()(const PMKWordCount& wordCount) const noexcept {
        const quint64 count = wordCount.count();
        return static_cast<std::size_t>((count << 32) | (count >> 32));
    }
};
