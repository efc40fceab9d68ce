#include "Watchpanel/Bootstrap/LaunchFailure.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace Watchpanel {

QString launchFailureMessage() {
    return QStringLiteral("Application launch failed. Please report to ") + supportAddress;
}

bool canShowAlerts() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

void showLaunchError(const QString& description) {
    if (canShowAlerts()) {
        QMessageBox alert;
        alert.setObjectName(QStringLiteral("launchFailureAlert"));
        alert.setIcon(QMessageBox::Critical);
        alert.setTextFormat(Qt::PlainText);
        alert.setText(launchFailureMessage());
        alert.setInformativeText(description);
        alert.setStandardButtons(QMessageBox::Ok);
        alert.exec();
    } else {
        std::fprintf(stderr, "%s\n%s\n", launchFailureMessage().toLocal8Bit().constData(),
                     description.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    programStop(QStringLiteral("Application launch failed: ") + description);
}

} // namespace Watchpanel
