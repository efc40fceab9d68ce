#include "PMKFragmentedRepresentations.h"

#include "Platform/Diagnostics/NamedException.h"

namespace PMKDayFragmentsFailure {

void raiseFragmentConformance(const QVariant& fragment) {
    throw NamedException(
        ExceptionName::invalidArgument,
        QStringLiteral("fragment must conform to the PMKAssemblesDictionaryRepresentation protocol"),
        {{QStringLiteral("fragment"), fragment}});
}

} // namespace PMKDayFragmentsFailure
