#include "Ledgerline/CoreData/CoreDataRepository.h"

#include "Ledgerline/CoreData/UnitOfWork.h"

namespace Ledgerline {

CoreDataRepository::CoreDataRepository(std::shared_ptr<Monitoring::ManagedObjectContext> context,
                                       std::shared_ptr<HandlesError> errorHandler)
    : context_(std::move(context)), errorHandler_(std::move(errorHandler)) {}

CoreDataRepository::CoreDataRepository(const UnitOfWork& unitOfWork)
    : CoreDataRepository(unitOfWork.managedObjectContext(), unitOfWork.fetchErrorHandler()) {}

CoreDataRepository::~CoreDataRepository() = default;

void CoreDataRepository::setErrorHandler(std::shared_ptr<HandlesError> errorHandler) {
    errorHandler_ = std::move(errorHandler);
}

Monitoring::FetchErrorHandler CoreDataRepository::reportingFetchErrors() {
    return [this](const std::exception& error) {
        if (auto handler = errorHandler()) {
            handler->handle(&error);
        }
    };
}

} // namespace Ledgerline
