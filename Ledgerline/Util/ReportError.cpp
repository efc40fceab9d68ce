#include "Ledgerline/Util/ReportError.h"

#include <QStringList>

namespace Ledgerline {

const QString ReportError::localizedDescriptionKey = QStringLiteral("PMKErrorDescription");

ReportError::ReportError(QString domain, int code, QVariantMap userInfo)
    : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)),
      what_(description().toStdString()) {}

QString ReportError::localizedDescription() const {
    auto found = userInfo_.constFind(localizedDescriptionKey);
    if (found != userInfo_.cend()) {
        return found->toString();
    }
    return QStringLiteral("The operation couldn\u2019t be completed. (%1 error %2.)").arg(domain_).arg(code_);
}

QString ReportError::description() const {
    QStringList entries;
    for (auto it = userInfo_.cbegin(); it != userInfo_.cend(); ++it) {
        entries << it.key() + QStringLiteral("=") + it.value().toString();
    }
    return QStringLiteral("Domain: %1, code: %2, message: \"%3\", details: {%4}")
        .arg(domain_)
        .arg(code_)
        .arg(localizedDescription(), entries.join(QStringLiteral(", ")));
}

} // namespace Ledgerline
