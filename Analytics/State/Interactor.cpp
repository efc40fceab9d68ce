#include "Analytics/State/Interactor.h"

#include <cstdio>

namespace Analytics {

void printRepositoryError(const RepositoryError& error) {
    const QByteArray text = error.description.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
}

} // namespace Analytics
