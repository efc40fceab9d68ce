#pragma once

#include "ErrorReporter/MailDrafter.h"
#include "ErrorReporter/ReportEmailer.h"
#include "Platform/Bundle/Infos.h"

namespace ErrorReporter {

// Drafts error reports to the support address of the information list. The program stops at its
// making when the list lacks "CFBundleName" or "SupportEmail" as text. Main thread only.
class TextEmailer : public ReportEmailer {
public:
    TextEmailer(Infos infos, MailDrafter drafter);

    [[nodiscard]] bool report(const QString& text, const std::optional<QString>& header) override;
    [[nodiscard]] bool report(const ReportedError& error, const std::optional<QString>& header) override;
    [[nodiscard]] bool report(const ReportedError& error, const std::optional<QString>& additionalInfo,
                              const std::optional<QString>& header) override;

    // "Report for <name>", then two spaces and "(v<version> b<build>)" holding the items present.
    static QString reportSubject(const Infos& infos);

private:
    Infos infos_;
    MailDrafter drafter_;
};

} // namespace ErrorReporter
