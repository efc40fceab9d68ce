#pragma once

#include "Penmark/Engine/Counting/PMKDayFragmentIndex.h"

#include <QList>
#include <QVariant>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace PMKDayFragmentsFailure {
// Throws NamedException (invalid argument) "fragments must be a 24-item array" with the list under
// "fragments".
[[noreturn]] void raiseFragmentsCount(const QVariantList& fragments);

// A fragment as a property-list value, for the user info of a failure.
template <typename Fragment> QVariant fragmentValue(const Fragment& fragment) {
    if constexpr (requires {
                      { fragment.dictionaryRepresentation() } -> std::convertible_to<QVariant>;
                  }) {
        return fragment.dictionaryRepresentation();
    } else if constexpr (requires {
                             { fragment->dictionaryRepresentation() } -> std::convertible_to<QVariant>;
                         }) {
        return fragment ? QVariant(fragment->dictionaryRepresentation()) : QVariant();
    } else if constexpr (std::is_constructible_v<QVariant, const Fragment&>) {
        return QVariant(fragment);
    } else {
        return {};
    }
}
} // namespace PMKDayFragmentsFailure

// Exactly 24 values, one per hour slot of the local day. Slots can be replaced in place; the number of
// slots never changes.
// A value: any thread, one thread at a time for a given object.
template <typename Fragment> class PMKDayFragments {
public:
    using FragmentList = QList<Fragment>;
    using Block = std::function<void(const Fragment& fragment, quint64 index, bool& stop)>;

    // Throws NamedException (invalid argument) unless the list holds exactly 24 fragments.
    explicit PMKDayFragments(FragmentList fragments)
        : fragments_(guardCheckFragments(std::move(fragments))) {}

    static PMKDayFragments dayFragments(FragmentList fragments) {
        return PMKDayFragments(std::move(fragments));
    }

    quint64 count() const { return static_cast<quint64>(fragments_.size()); }
    const FragmentList& fragments() const { return fragments_; }
    const Fragment& fragmentAtIndex(PMKDayFragmentIndex index) const {
        return fragments_.at(static_cast<qsizetype>(index.index()));
    }
    void setFragment(Fragment fragment, PMKDayFragmentIndex index) {
        fragments_[static_cast<qsizetype>(index.index())] = std::move(fragment);
    }

    // Calls the block for every slot, slot 0 first, over a copy of the list; the block may stop early.
    void enumerateObjectsUsingBlock(const Block& block) const {
        const FragmentList snapshot = fragments_;
        bool stop = false;
        for (qsizetype i = 0; i < snapshot.size() && !stop; ++i) {
            block(snapshot.at(i), static_cast<quint64>(i), stop);
        }
    }

    static FragmentList guardCheckFragments(FragmentList fragments) {
        guardFragmentsCount(fragments);
        return fragments;
    }

    static void guardFragmentsCount(const FragmentList& fragments) {
        if (static_cast<quint64>(fragments.size()) != PMKDayFragmentIndex::fragmentCount) {
            QVariantList values;
            values.reserve(fragments.size());
            for (const Fragment& fragment : fragments) {
                values.append(PMKDayFragmentsFailure::fragmentValue(fragment));
            }
            PMKDayFragmentsFailure::raiseFragmentsCount(values);
        }
    }

    bool operator==(const PMKDayFragments& other) const requires std::equality_comparable<Fragment> {
        return fragments_ == other.fragments_;
    }

    // The length of the list combined with the hash of every fragment.
    std::size_t hash() const requires requires(const Fragment& f) { std::hash<Fragment>{}(f); }
    {
        std::size_t result = static_cast<std::size_t>(fragments_.size());
        for (const Fragment& fragment : fragments_) {
            result ^= std::hash<Fragment>{}(fragment);
        }
        return result;
    }

private:
    FragmentList fragments_;
};
