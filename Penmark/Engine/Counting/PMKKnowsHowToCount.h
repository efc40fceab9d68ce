#pragma once

#include "Penmark/Engine/Counting/PMKAssemblesDictionaryRepresentation.h"

#include <QtGlobal>

// A count of words. Both count types also offer nextIncrement(), the count after one more word: a
// single word count answers a new value, a day count raises its current hour in place and answers itself.
// Main thread only.
class PMKKnowsHowToCount : public PMKAssemblesDictionaryRepresentation {
public:
    virtual quint64 count() const = 0;
};
