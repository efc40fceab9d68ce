#include "Ledgerline/CoreData/CoreDataRepository.h"

#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ServiceLocator.h"

namespace Ledgerline {

CoreDataRepository::CoreDataRepository(std::shared_ptr<Monitoring::ManagedObjectContext> context)
    : context_(std::move(context)) {}

CoreDataRepository::CoreDataRepository(const UnitOfWork& unitOfWork)
    : CoreDataRepository(unitOfWork.managedObjectContext()) {}

CoreDataRepository::~CoreDataRepository() = default;

std::shared_ptr<HandlesError> CoreDataRepository::errorHandler() {
    if (!errorHandler_) {
        errorHandler_ = ServiceLocator::sharedErrorHandler();
    }
    return errorHandler_;
}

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
