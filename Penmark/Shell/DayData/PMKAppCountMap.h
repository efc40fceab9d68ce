#pragma once

#include "Penmark/Engine/Applications/PMKApplication.h"

#include <unordered_map>

// Applications as keys: two keys are the same when the applications are equal (their identifiers).
// Any thread.
struct PMKApplicationRefHash {
    std::size_t operator()(const PMKApplicationRef& application) const noexcept {
        return application ? application->hash() : 0;
    }
};
struct PMKApplicationRefEqual {
    bool operator()(const PMKApplicationRef& a, const PMKApplicationRef& b) const noexcept {
        return a && b ? *a == *b : a == b;
    }
};

// The number of words of each application, in one hour or one day. A value; any thread.
using PMKAppCountMap =
    std::unordered_map<PMKApplicationRef, quint64, PMKApplicationRefHash, PMKApplicationRefEqual>;
