#pragma once

#include "ErrorReporter/ReportedError.h"

#include <QString>
#include <optional>

namespace ErrorReporter {

// Turns a report into an e-mail draft that the user reads, edits and sends (or not). Nothing is ever
// sent by itself. Each report answers whether a draft was opened (without a mail program on this desktop it
// is not). Main thread only. Shared: the program's error handler keeps it in the block that
// shows each alert, which the store thread's errors reach later.
class ReportEmailer {
public:
    virtual ~ReportEmailer() = default;

    // A draft with the text as its body.
    [[nodiscard]] virtual bool report(const QString& text, const std::optional<QString>& header) = 0;
    // A draft with the error's full textual form as its body.
    [[nodiscard]] virtual bool report(const ReportedError& error, const std::optional<QString>& header) = 0;
    // A draft with the error's description, then a line break and the additional info when present.
    [[nodiscard]] virtual bool report(const ReportedError& error,
                                      const std::optional<QString>& additionalInfo,
                                      const std::optional<QString>& header) = 0;
};

} // namespace ErrorReporter
