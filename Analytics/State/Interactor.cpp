#include "Analytics/State/Interactor.h"

#include <spdlog/spdlog.h>

namespace Analytics {

void logRepositoryError(const RepositoryError& error) {
    spdlog::error("the statistics could not be read: {}", error.description.toStdString());
}

} // namespace Analytics
