#pragma once

#include "Ledgerline/CoreData/UnitOfWorkError.h"
#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <functional>
#include <memory>

namespace Dispatch {
class Executor;
}

namespace Ledgerline {

// The callback is called on the main thread and reports from a later turn of the main queue.
using UnitOfWorkErrorCallback = std::function<void(const UnitOfWorkError&)>;

// An error callback for a unit of work. Each error it receives is reported, from a later turn of the given
// main queue, to the error handler installed at that moment, as message + ": " + the error's description,
// with the function, file and line given here.
LEDGERLINE_EXPORT UnitOfWorkErrorCallback reportUnitOfWorkError(std::shared_ptr<Dispatch::Executor> mainQueue,
                                                                const QString& message,
                                                                const QString& function, const QString& file,
                                                                int line);

} // namespace Ledgerline
