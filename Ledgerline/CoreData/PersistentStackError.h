#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <exception>
#include <string>

namespace Ledgerline {

// Why the store could not be set up: its model could not be loaded, or the store file could not be
// opened, created or brought to the current schema.
// Any thread (a value).
class LEDGERLINE_EXPORT PersistentStackError : public std::exception {
public:
    enum class Kind { accessingSavedDataFailed, creatingModelFailed };

    static PersistentStackError accessingSavedDataFailed(const QString& underlying) {
        return {Kind::accessingSavedDataFailed, underlying};
    }
    static PersistentStackError creatingModelFailed() { return {Kind::creatingModelFailed, {}}; }

    Kind kind() const { return kind_; }
    // "creatingModelFailed", or "accessingSavedDataFailed(<the store's error>)".
    QString description() const;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    PersistentStackError(Kind kind, QString underlying);

    Kind kind_;
    QString underlying_;
    std::string what_;
};

} // namespace Ledgerline
