// Linked into every test program: the translations are installed as each test program's application
// starts, as the program installs them at its start.
#include "translations/PMKTranslations.h"

#include <QCoreApplication>

namespace {

void installTranslations() {
    PMKTranslations::install(*QCoreApplication::instance(), QLocale(QLocale::English),
                             {PMKTranslations::compiledInFolder()});
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installTranslations)
