#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/Util/HandlesError.h"
#include "Monitoring/Entities/CoreDataFetchRequest.h"

#include <memory>

namespace Ledgerline {

class UnitOfWork;

// What every repository of the store shares: the context of the unit of work it was built in, and the
// error handler that hears of failed fetches (the unit of work's). A repository is
// used only inside the body of its unit of work and keeps no object beyond it.
// Store thread only (the unit of work's worker), like the context it is built on.
class LEDGERLINE_EXPORT CoreDataRepository {
public:
    CoreDataRepository(std::shared_ptr<Monitoring::ManagedObjectContext> context,
                       std::shared_ptr<HandlesError> errorHandler);
    // Built on the unit of work's child context and fetch-error handler; the unit of work itself is not
    // kept.
    explicit CoreDataRepository(const UnitOfWork& unitOfWork);
    virtual ~CoreDataRepository();

    const std::shared_ptr<Monitoring::ManagedObjectContext>& context() const { return context_; }

    virtual const std::shared_ptr<HandlesError>& errorHandler() const { return errorHandler_; }
    virtual void setErrorHandler(std::shared_ptr<HandlesError> errorHandler);

protected:
    // Hands a failed fetch to the error handler; the fetch then answers an empty result.
    Monitoring::FetchErrorHandler reportingFetchErrors();

private:
    std::shared_ptr<Monitoring::ManagedObjectContext> context_;
    std::shared_ptr<HandlesError> errorHandler_;
};

} // namespace Ledgerline
