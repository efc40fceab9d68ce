#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <QVariantMap>
#include <exception>
#include <string>

namespace Ledgerline {

// An error value with a domain, a code and user info, as the library reports failures it cannot handle.
// The localized description is the text under localizedDescriptionKey ("PMKErrorDescription"), else a
// generic sentence.
// Any thread (a value).
class LEDGERLINE_EXPORT ReportError : public std::exception {
public:
    static const QString localizedDescriptionKey;

    ReportError(QString domain, int code, QVariantMap userInfo = {});

    const QString& domain() const { return domain_; }
    int code() const { return code_; }
    const QVariantMap& userInfo() const { return userInfo_; }
    QString localizedDescription() const;
    // The form reports and logs carry: Domain: <domain>, code: <code>, message: "<description>",
    // details: {<key>=<value>, ...}
    QString description() const;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString domain_;
    int code_;
    QVariantMap userInfo_;
    std::string what_;
};

} // namespace Ledgerline
