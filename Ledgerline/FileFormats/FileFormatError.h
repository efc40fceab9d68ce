#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <stdexcept>

namespace Ledgerline {

// A document that could not be read: not there, not a regular file, too large, damaged, or not in the
// format its reader expects. The description names the file and the reason, never the document's text.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT FileFormatError : public std::runtime_error {
public:
    explicit FileFormatError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}

    const QString& localizedDescription() const { return description_; }

private:
    QString description_;
};

} // namespace Ledgerline
