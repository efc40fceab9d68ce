#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <exception>
#include <string>

namespace Ledgerline {

// Why a unit of work failed: its body threw, the transaction could not be kept whole, or the store refused
// the commit. Carries the textual form of the error of the failed step.
// Any thread (a value): made on the store thread, handed to the error callback on the main thread.
class LEDGERLINE_EXPORT UnitOfWorkError : public std::exception {
public:
    enum class Kind { executionError, coreDataTransactionError, coreDataError };

    static UnitOfWorkError executionError(const QString& underlying) {
        return {Kind::executionError, underlying};
    }
    static UnitOfWorkError coreDataTransactionError(const QString& underlying) {
        return {Kind::coreDataTransactionError, underlying};
    }
    static UnitOfWorkError coreDataError(const QString& underlying) {
        return {Kind::coreDataError, underlying};
    }

    Kind kind() const { return kind_; }
    // The kind's prefix ("UoW execution error:\n" and so on) followed by the underlying description.
    QString description() const;
    const char* what() const noexcept override { return what_.c_str(); }

    static QString prefix(Kind kind);

private:
    UnitOfWorkError(Kind kind, QString underlying);

    Kind kind_;
    QString underlying_;
    std::string what_;
};

} // namespace Ledgerline
