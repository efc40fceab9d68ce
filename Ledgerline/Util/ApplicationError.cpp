#include "Ledgerline/Util/ApplicationError.h"

namespace Ledgerline {

ApplicationError::ApplicationError(Kind kind, QString text)
    : kind_(kind), text_(std::move(text)), what_(description().toStdString()) {}

QString ApplicationError::description() const {
    switch (kind_) {
    case Kind::programmersFault:
        return QStringLiteral("Programmer's Fault: ") + text_;
    case Kind::generic:
        return QStringLiteral("Generic error: ") + text_;
    case Kind::zipProblem:
        return QStringLiteral("Zip problem: ") + text_;
    }
    return text_;
}

} // namespace Ledgerline
