#include "Ledgerline/CoreData/PersistentStackError.h"

namespace Ledgerline {

PersistentStackError::PersistentStackError(Kind kind, QString underlying)
    : kind_(kind), underlying_(std::move(underlying)), what_(description().toStdString()) {}

QString PersistentStackError::description() const {
    switch (kind_) {
    case Kind::creatingModelFailed:
        return QStringLiteral("creatingModelFailed");
    case Kind::accessingSavedDataFailed:
        return QStringLiteral("accessingSavedDataFailed(%1)").arg(underlying_);
    case Kind::storeBusy:
        return QStringLiteral("storeBusy(%1)").arg(underlying_);
    }
    return {};
}

} // namespace Ledgerline
