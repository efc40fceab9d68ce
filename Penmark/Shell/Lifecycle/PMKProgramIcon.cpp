#include "Penmark/Shell/Lifecycle/PMKProgramIcon.h"

#include "Penmark/Shell/StatusItem/PMKStatusIconRenderer.h"

#include <QApplication>
#include <QPixmap>

QIcon PMKProgramIcon::icon() {
    const QIcon fallback(QPixmap::fromImage(PMKStatusIconRenderer::statusImage()));
    return QIcon::fromTheme(QString::fromLatin1(themeName), fallback);
}

void PMKProgramIcon::applyToApplication() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(themeName));
    QApplication::setWindowIcon(icon());
}
