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

    // `reason`: the writer's sentence, when it is not the plain "damaged" one.
    static DocxError parsingDocxXMLFailed(const QString& detail, const QString& reason = {}) {
        return DocxError(detail, reason);
    }

    Kind kind() const { return Kind::parsingDocxXMLFailed; }
    // One plain sentence for the writer; what() is the detail for the log.
    const QString& reason() const { return reason_; }
    QString localizedDescription() const { return QString::fromStdString(what()); }

private:
    DocxError(const QString& detail, const QString& reason)
        : std::runtime_error(
              QStringLiteral("The document's XML could not be parsed: %1").arg(detail).toStdString()),
          reason_(reason.isEmpty() ? QStringLiteral("This Word document is damaged: its text can't be read.")
                                   : reason) {}

    QString reason_;
};

} // namespace Ledgerline
