#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <stdexcept>

namespace Ledgerline {

// A document that could not be read: not there, not a regular file, too large, damaged, or not in the
// format its reader expects. Two texts, neither holding the document's text: the reason, one plain
// sentence for the writer that leaves the path out (the window and penmark-wc show the path beside it),
// and the detail, what exactly went wrong and where, for the log.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT FileFormatError : public std::runtime_error {
public:
    FileFormatError(const QString& reason, const QString& detail)
        : std::runtime_error(detail.toStdString()), reason_(reason), detail_(detail) {}

    const QString& localizedDescription() const { return reason_; }
    const QString& detail() const { return detail_; }

private:
    QString reason_;
    QString detail_;
};

} // namespace Ledgerline
