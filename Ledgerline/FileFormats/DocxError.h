#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <stdexcept>

namespace Ledgerline {

// The main part of a Word document is not well-formed XML, or declares a document type.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT DocxError : public std::runtime_error {
public:
    enum class Kind { parsingDocxXMLFailed };

    static DocxError parsingDocxXMLFailed(const QString& detail) { return DocxError(detail); }

    Kind kind() const { return Kind::parsingDocxXMLFailed; }
    QString localizedDescription() const { return QString::fromStdString(what()); }

private:
    explicit DocxError(const QString& detail)
        : std::runtime_error(
              QStringLiteral("The document's XML could not be parsed: %1").arg(detail).toStdString()) {}
};

} // namespace Ledgerline
