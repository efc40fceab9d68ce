#pragma once

#include <QVariant>

// Every storable engine value: its property-list form, ready to be written.
// Main thread only.
class PMKAssemblesDictionaryRepresentation {
public:
    virtual ~PMKAssemblesDictionaryRepresentation() = default;
    virtual QVariant dictionaryRepresentation() const = 0;
};
