#pragma once

#include <QtGlobal>
#include <cstddef>
#include <functional>

// The number of an hour slot of the local day: 0 holds 00:00 to 00:59, 23 holds 23:00 to 23:59.
// A value; any thread.
class PMKDayFragmentIndex {
public:
    static constexpr quint64 fragmentCount = 24;

    PMKDayFragmentIndex() = default;
    // Throws NamedException (invalid argument) for an index above 23.
    explicit PMKDayFragmentIndex(quint64 index);

    static PMKDayFragmentIndex dayFragmentIndex(quint64 index) { return PMKDayFragmentIndex(index); }

    quint64 index() const { return index_; }
    // Checks the new index first; an index above 23 changes nothing.
    void setIndex(quint64 index);

    static void guardIndexValidity(quint64 index);

    bool operator==(const PMKDayFragmentIndex& other) const = default;

private:
    quint64 index_ = 0;
};

template <> struct std::hash<PMKDayFragmentIndex> {
    std::size_t operator()(const PMKDayFragmentIndex& index) const noexcept {
        return static_cast<std::size_t>(index.index());
    }
};
