#include "Watchpanel/Bootstrap/StoreNotice.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <spdlog/spdlog.h>

namespace Watchpanel {

using Ledgerline::StoreOpening;

StoreNotice::StoreNotice() = default;

StoreNotice::~StoreNotice() = default;

QString StoreNotice::text(const StoreOpening& opening) {
    if (!opening.connection && opening.unwritable) {
        return tr("File monitoring is off until Penmark starts again: you may not write the store of "
                  "monitored documents. It was left as it is.");
    }
    if (!opening.connection && (!opening.problem.isEmpty() || opening.busy)) {
        return opening.busy ? tr("File monitoring is off until Penmark starts again: another program is "
                                 "using the store of monitored documents.")
                            : tr("File monitoring is off until Penmark starts again: the store of monitored "
                                 "documents could not be opened or made.");
    }
    switch (opening.keptAside) {
    case StoreOpening::KeptAside::no:
        return {};
    case StoreOpening::KeptAside::damaged:
        return tr("The store of monitored documents was damaged. It was kept aside and a new, empty store "
                  "was made.");
    case StoreOpening::KeptAside::foreign:
        return tr("The file in place of the store of monitored documents belongs to another program. It was "
                  "kept aside and a new, empty store was made.");
    case StoreOpening::KeptAside::newer:
        return tr("The store of monitored documents was written by a newer version of Penmark. It was kept "
                  "aside unchanged and a new, empty store was made.");
    }
    return {};
}

QString StoreNotice::details(const StoreOpening& opening) {
    QStringList lines;
    if (!opening.keptAsidePath.isEmpty()) {
        lines << tr("The old file is kept as: %1").arg(opening.keptAsidePath);
        if (opening.connection) {
            lines << tr("Documents monitored before have to be added again.");
        }
    }
    if (!opening.problem.isEmpty()) {
        lines << tr("Reason: %1").arg(opening.problem);
    } else if (!opening.keptAsideProblem.isEmpty()) {
        lines << tr("Reason: %1").arg(opening.keptAsideProblem);
    }
    lines << tr("Words typed are counted as before.");
    return lines.join(QLatin1Char('\n'));
}

void StoreNotice::tell(const StoreOpening& opening) {
    const QString message = text(opening);
    if (message.isEmpty()) {
        return;
    }
    const QString more = details(opening);
    spdlog::warn("{} {}", message.toStdString(),
                 QString(more).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString());
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    if (!alert_) {
        alert_ = std::make_unique<QMessageBox>();
        alert_->setObjectName(QStringLiteral("storeNoticeAlert"));
        alert_->setWindowTitle(tr("Document Store - Penmark"));
        alert_->setTextFormat(Qt::PlainText);
        alert_->setWindowModality(Qt::NonModal);
        // It comes by itself: the window the user types in keeps the keyboard.
        alert_->setAttribute(Qt::WA_ShowWithoutActivating);
        alert_->addButton(QMessageBox::Ok);
    }
    alert_->setIcon(opening.connection ? QMessageBox::Information : QMessageBox::Warning);
    alert_->setText(message);
    alert_->setInformativeText(more);
    alert_->show();
    // The box makes its button the default as it is shown: no typed Return or space may answer it.
    for (QAbstractButton* button : alert_->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
}

void StoreNotice::showAgain() {
    if (!alert_) {
        return;
    }
    alert_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    alert_->show();
    alert_->raise();
    alert_->activateWindow();
}

} // namespace Watchpanel
