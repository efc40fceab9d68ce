#include "Ledgerline/CoreData/UnitOfWorkError.h"

namespace Ledgerline {

UnitOfWorkError::UnitOfWorkError(Kind kind, QString underlying)
    : kind_(kind), underlying_(std::move(underlying)), what_(description().toStdString()) {}

QString UnitOfWorkError::prefix(Kind kind) {
    switch (kind) {
    case Kind::executionError:
        return QStringLiteral("UoW execution error:\n");
    case Kind::coreDataTransactionError:
        return QStringLiteral("UoW Core Data error in transaction:\n");
    case Kind::coreDataError:
        return QStringLiteral("UoW Core Data error in main context:\n");
    }
    return {};
}

QString UnitOfWorkError::description() const {
    return prefix(kind_) + underlying_;
}

} // namespace Ledgerline
