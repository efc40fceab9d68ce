#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <exception>
#include <string>

namespace Ledgerline {

// The failures the use cases throw, each with a text of its own.
// Any thread (a value).
class LEDGERLINE_EXPORT ApplicationError : public std::exception {
public:
    enum class Kind { programmersFault, generic, zipProblem };

    static ApplicationError programmersFault(const QString& text) { return {Kind::programmersFault, text}; }
    static ApplicationError generic(const QString& text) { return {Kind::generic, text}; }
    static ApplicationError zipProblem(const QString& text) { return {Kind::zipProblem, text}; }

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }
    // "Programmer's Fault: ", "Generic error: " or "Zip problem: " followed by the text.
    QString description() const;
    const char* what() const noexcept override { return what_.c_str(); }

    bool operator==(const ApplicationError& other) const {
        return kind_ == other.kind_ && text_ == other.text_;
    }

private:
    ApplicationError(Kind kind, QString text);

    Kind kind_;
    QString text_;
    std::string what_;
};

} // namespace Ledgerline
