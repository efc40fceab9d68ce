#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <exception>
#include <string>

namespace Ledgerline {

// Why the store could not be set up: its model could not be loaded, the store file could not be opened,
// created or brought to the current schema, or another program held it for longer than the wait allowed.
// Any thread (a value).
class LEDGERLINE_EXPORT PersistentStackError : public std::exception {
public:
    enum class Kind { accessingSavedDataFailed, creatingModelFailed, storeBusy };

    static PersistentStackError accessingSavedDataFailed(const QString& underlying) {
        return {Kind::accessingSavedDataFailed, underlying};
    }
    static PersistentStackError creatingModelFailed() { return {Kind::creatingModelFailed, {}}; }
    static PersistentStackError storeBusy(const QString& underlying) { return {Kind::storeBusy, underlying}; }

    Kind kind() const { return kind_; }
    // "creatingModelFailed", "accessingSavedDataFailed(<the store's error>)" or "storeBusy(<the same>)".
    QString description() const;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    PersistentStackError(Kind kind, QString underlying);

    Kind kind_;
    QString underlying_;
    std::string what_;
};

} // namespace Ledgerline
