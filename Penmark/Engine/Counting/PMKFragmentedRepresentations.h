#pragma once

#include "Penmark/Engine/Counting/PMKAssemblesDictionaryRepresentation.h"
#include "Penmark/Engine/Counting/PMKDayFragments.h"

#include <concepts>

// A fragment that gives its property-list form: a value with dictionaryRepresentation(), or a pointer to one.
template <typename Fragment>
concept PMKRepresentableFragment = requires(const Fragment& fragment) {
    { fragment.dictionaryRepresentation() } -> std::convertible_to<QVariant>;
}
|| requires(const Fragment& fragment) {
    { fragment->dictionaryRepresentation() } -> std::convertible_to<QVariant>;
    static_cast<bool>(fragment);
};

namespace PMKDayFragmentsFailure {
// Throws NamedException (invalid argument) "fragment must conform to ..." with the element under "fragment".
[[noreturn]] void raiseFragmentConformance(const QVariant& fragment);
} // namespace PMKDayFragmentsFailure

// Day fragments whose every slot gives its property-list form. The element type makes sure of that; a
// pointer element that is null is refused like a non-conforming one, before the count is checked.
// Main thread only.
template <PMKRepresentableFragment Fragment>
class PMKFragmentedRepresentations : public PMKDayFragments<Fragment>,
                                     public PMKAssemblesDictionaryRepresentation {
public:
    using Base = PMKDayFragments<Fragment>;
    using typename Base::FragmentList;

    explicit PMKFragmentedRepresentations(FragmentList fragments)
        : Base(guardFragmentsConformToProtocol(std::move(fragments))) {}

    static PMKFragmentedRepresentations dayFragments(FragmentList fragments) {
        return PMKFragmentedRepresentations(std::move(fragments));
    }

    void setFragment(Fragment fragment, PMKDayFragmentIndex index) {
        guardFragmentConformsToProtocol(fragment);
        Base::setFragment(std::move(fragment), index);
    }

    // Every fragment's property-list form, slot 0 first.
    QVariant dictionaryRepresentation() const override {
        QVariantList representation;
        representation.reserve(this->fragments().size());
        for (const Fragment& fragment : this->fragments()) {
            if constexpr (requires { fragment.dictionaryRepresentation(); }) {
                representation.append(fragment.dictionaryRepresentation());
            } else {
                representation.append(fragment->dictionaryRepresentation());
            }
        }
        return representation;
    }

    static FragmentList guardFragmentsConformToProtocol(FragmentList fragments) {
        for (const Fragment& fragment : fragments) {
            guardFragmentConformsToProtocol(fragment);
        }
        return fragments;
    }

    static void guardFragmentConformsToProtocol(const Fragment& fragment) {
        if constexpr (!requires { fragment.dictionaryRepresentation(); }) {
            if (!fragment) {
                PMKDayFragmentsFailure::raiseFragmentConformance(QVariant());
            }
        }
    }
};
