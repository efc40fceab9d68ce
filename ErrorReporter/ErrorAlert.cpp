#include "ErrorReporter/ErrorAlert.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ErrorReporter {

namespace {

// The alert's texts are looked up under keys of their own, the English text being the value.
QString alertText(const char* english, const char* disambiguation) {
    return QCoreApplication::translate("ErrorReporter", english, disambiguation);
}

} // namespace

ErrorAlert::ErrorAlert(Reportable reportable, ReportEmailer& emailer, ReportByHand byHand)
    : reportable_(std::move(reportable)), emailer_(emailer), byHand_(std::move(byHand)) {}

bool ErrorAlert::present(const std::optional<QString>& header) {
    // The alert is accepted only once a draft was opened.
    const std::unique_ptr<QDialog> alert = makeAlert(header);
    return alert->exec() == QDialog::Accepted;
}

std::unique_ptr<QDialog> ErrorAlert::showWithoutTakingFocus(std::function<void()> closed) const {
    std::unique_ptr<QDialog> alert = makeAlert();
    // No default: Return or a space typed while the alert happens to be active answers nothing. The button
    // box makes its first button the default when it is shown: cleared again afterwards.
    const auto clearDefaults = [&alert] {
        for (QPushButton* button : alert->findChildren<QPushButton*>()) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
    };
    clearDefaults();
    if (auto* view = alert->findChild<QPlainTextEdit*>(QStringLiteral("errorTextView"))) {
        view->setFocus();
    }
    alert->setModal(false);
    alert->setAttribute(Qt::WA_ShowWithoutActivating);
    QObject::connect(alert.get(), &QDialog::finished, alert.get(), [closed = std::move(closed)] {
        if (closed) {
            closed();
        }
    });
    alert->show();
    clearDefaults();
    return alert;
}

bool ErrorAlert::draftReport(const std::optional<QString>& header) const {
    if (const auto* report = std::get_if<Report>(&reportable_.value())) {
        return emailer_.report(report->error, report->additionalInfo, header);
    }
    return emailer_.report(std::get<ReportedError>(reportable_.value()), header);
}

std::unique_ptr<QDialog> ErrorAlert::makeAlert() const {
    return makeAlert(std::nullopt);
}

std::unique_ptr<QDialog> ErrorAlert::makeAlert(const std::optional<QString>& header) const {
    auto alert = std::make_unique<QDialog>();
    alert->setObjectName(QStringLiteral("errorAlert"));
    alert->setWindowTitle(QGuiApplication::applicationDisplayName());

    auto* icon = new QLabel(alert.get());
    const int iconSize = alert->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, alert.get());
    icon->setPixmap(
        alert->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, alert.get()).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* title =
        new QLabel(alertText("An unexpected error occurred and the operation couldn't be completed.",
                             "ErrorReporter alert title"),
                   alert.get());
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* explanation = new QLabel(alertText("The report will not be sent directly. Reporting the error will "
                                             "compose an email draft that you can edit. You can also edit in "
                                             "the text field below.",
                                             "ErrorReporter alert text"),
                                   alert.get());
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);

    // What went wrong in a sentence for the user first; the technical report behind "Details".
    auto* description = new QLabel(reportable_.description(), alert.get());
    description->setObjectName(QStringLiteral("errorDescription"));
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QPlainTextEdit* textView = makeTextView(QSize(400, 150));
    textView->setParent(alert.get());
    textView->hide();

    // Shown when no draft could be opened: what to do instead.
    auto* byHandNotice = new QLabel(alert.get());
    byHandNotice->setObjectName(QStringLiteral("reportByHandNotice"));
    byHandNotice->setTextFormat(Qt::PlainText);
    byHandNotice->setWordWrap(true);
    byHandNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    byHandNotice->hide();

    auto* buttons = new QDialogButtonBox(alert.get());
    QPushButton* report = buttons->addButton(alertText("Report Problem", "ErrorReporter report button title"),
                                             QDialogButtonBox::AcceptRole);
    report->setObjectName(QStringLiteral("reportProblemButton"));
    QPushButton* ignore = buttons->addButton(
        alertText("Ignore and Continue", "ErrorReporter cancel button title"), QDialogButtonBox::RejectRole);
    ignore->setObjectName(QStringLiteral("ignoreButton"));
    ignore->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
    QPushButton* details = buttons->addButton(alertText("Details", "ErrorReporter details button title"),
                                              QDialogButtonBox::ActionRole);
    details->setObjectName(QStringLiteral("detailsButton"));
    details->setCheckable(true);
    details->setAutoDefault(false);
    QObject::connect(details, &QPushButton::toggled, textView,
                     [textView, alertWindow = alert.get()](bool shown) {
                         textView->setVisible(shown);
                         alertWindow->adjustSize();
                     });
    // The alert copies itself into the handler: the dialog may outlive this object (an alert that came by
    // itself stays up while the caller goes on).
    QObject::connect(buttons, &QDialogButtonBox::accepted, alert.get(),
                     [alertCopy = *this, header, alertWindow = alert.get(), byHandNotice, report, details] {
                         if (alertCopy.draftReport(header)) {
                             alertWindow->accept();
                             return;
                         }
                         byHandNotice->setText(alertCopy.byHand_.showLogFolder() + u' ' +
                                               alertText("The report to send is under Details.",
                                                         "ErrorReporter report by hand text"));
                         byHandNotice->show();
                         report->setEnabled(false);
                         details->setChecked(true);
                         alertWindow->adjustSize();
                     });
    QObject::connect(buttons, &QDialogButtonBox::rejected, alert.get(), &QDialog::reject);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(description);
    texts->addWidget(explanation);
    texts->addWidget(byHandNotice);
    texts->addWidget(textView, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(alert.get());
    layout->addLayout(row, 1);
    layout->addWidget(buttons);

    report->setDefault(true);
    report->setFocus();
    return alert;
}

QPlainTextEdit* ErrorAlert::makeTextView(QSize size) const {
    auto* view = new QPlainTextEdit;
    view->setObjectName(QStringLiteral("errorTextView"));
    // Editable, as the alert's text says, so a user can trim or annotate it before copying it; the draft is
    // always composed from the error itself.
    view->setTabChangesFocus(true);
    view->setMinimumSize(size);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setPlainText(QStringLiteral("Reported error: ") + reportable_.description() +
                       QStringLiteral("\n\n") + reportable_.debugDescription());
    return view;
}

} // namespace ErrorReporter
