#include "PMKDayFragments.h"

#include "Platform/Diagnostics/NamedException.h"

namespace PMKDayFragmentsFailure {

void raiseFragmentsCount(const QVariantList& fragments) {
    throw NamedException(ExceptionName::invalidArgument, QStringLiteral("fragments must be a 24-item array"),
                         {{QStringLiteral("fragments"), fragments}});
}

} // namespace PMKDayFragmentsFailure
