#include "Ledgerline/Util/ErrorHandler.h"
#include "Penmark/Shell/Preferences/WatchpanelPlainTextExtensions.h"
#include "Watchpanel/Watchpanel.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// File monitoring, once bootstrapped, stays for the rest of the process: the checks run in a process of
// their own and report through its exit code.
void changeExtensionsThroughTheModule() {
    ShellTestSupport::ensureApplication();
    QTemporaryDir folder;
    Watchpanel::bootstrapModule(folder.filePath(QStringLiteral("data")),
                                std::make_shared<Ledgerline::ErrorHandler>());
    WatchpanelPlainTextExtensions extensions;
    QStringList faults;
    if (!extensions.currentPlainTextFileExtensions().contains(QStringLiteral("txt"))) {
        faults << QStringLiteral("default list");
    }
    if (!extensions.reservedFileExtensions().contains(QStringLiteral("docx"))) {
        faults << QStringLiteral("reserved formats");
    }
    bool heard = false;
    extensions.updateSupportedPlainTextFileExtensions({QStringLiteral("org"), QStringLiteral("txt")},
                                                      [&](const QStringList&) { heard = true; });
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && extensions.currentPlainTextFileExtensions().size() != 2) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QStringList stored = extensions.currentPlainTextFileExtensions();
    stored.sort();
    if (stored != QStringList({QStringLiteral("org"), QStringLiteral("txt")})) {
        faults << QStringLiteral("stored: ") + stored.join(u',');
    }
    if (heard) {
        faults << QStringLiteral("nothing was kept, yet the handler was called");
    }
    if (!faults.isEmpty()) {
        std::fprintf(stderr, "failed: %s\n", faults.join(QStringLiteral("; ")).toUtf8().constData());
    }
    std::_Exit(faults.isEmpty() ? 0 : 1);
}

TEST(WatchpanelExtensionsTest, ReadsAndChangesTheModulesPlainTextExtensions) {
    EXPECT_EXIT(changeExtensionsThroughTheModule(), testing::ExitedWithCode(0), "");
}

} // namespace
