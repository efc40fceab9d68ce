#include "ErrorReporter/TextEmailer.h"

#include "ErrorReporter/Reportable.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <QStringList>

namespace ErrorReporter {

TextEmailer::TextEmailer(Infos infos, MailDrafter drafter)
    : infos_(std::move(infos)), drafter_(std::move(drafter)) {
    if (!infos_.string(InfoPlistKey::bundleName) || !infos_.string(InfoPlistKey::supportEmail)) {
        programStop(QStringLiteral("The information list lacks CFBundleName or SupportEmail: error reports "
                                   "would have no subject or no recipient"));
    }
}

bool TextEmailer::report(const QString& text, const std::optional<QString>& header) {
    MailDraft draft;
    draft.recipient = *infos_.string(InfoPlistKey::supportEmail);
    draft.subject = reportSubject(infos_);
    draft.header = header;
    draft.body = text;
    // The outcome is logged by the drafter; a report has no attachments to hand over otherwise.
    return drafter_.compose(draft) != MailDrafter::Outcome::failed;
}

bool TextEmailer::report(const ReportedError& error, const std::optional<QString>& header) {
    return report(error.debugDescription, header);
}

bool TextEmailer::report(const ReportedError& error, const std::optional<QString>& additionalInfo,
                         const std::optional<QString>& header) {
    return report(Reportable(Report{error, additionalInfo}).description(), header);
}

QString TextEmailer::reportSubject(const Infos& infos) {
    QStringList items;
    if (const auto version = infos.string(InfoPlistKey::shortVersionString)) {
        items << QStringLiteral("v") + *version;
    }
    if (const auto build = infos.string(InfoPlistKey::bundleVersion)) {
        items << QStringLiteral("b") + *build;
    }
    QString subject =
        QStringLiteral("Report for ") + infos.string(InfoPlistKey::bundleName).value_or(QString());
    if (!items.isEmpty()) {
        subject += QStringLiteral("  (") + items.join(u' ') + QStringLiteral(")");
    }
    return subject;
}

} // namespace ErrorReporter
