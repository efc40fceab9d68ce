#include "PMKDayFragmentIndex.h"

#include "Platform/Diagnostics/NamedException.h"

PMKDayFragmentIndex::PMKDayFragmentIndex(quint64 index) {
    setIndex(index);
}

void PMKDayFragmentIndex::setIndex(quint64 index) {
    guardIndexValidity(index);
    if (index != index_) {
        index_ = index;
    }
}

void PMKDayFragmentIndex::guardIndexValidity(quint64 index) {
    if (index >= fragmentCount) {
        throw NamedException(ExceptionName::invalidArgument,
                             QStringLiteral("day fragment index can't be >=24"));
    }
}
