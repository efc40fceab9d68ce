// The focus providers that run inside the desktop's shell, run here under node with stand-ins of the
// objects each shell gives them: what each reports for the same windows.
#include "tests/Support/QtPrinters.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// What node prints for the harness, or empty with the test skipped when node is missing.
QStringList runHarness(const QString& harness, const QString& providerFile, const QStringList& options = {}) {
    QProcess node;
    node.setProcessChannelMode(QProcess::SeparateChannels);
    node.start(QStringLiteral("node"),
               options + QStringList{QStringLiteral(PENMARK_SOURCE_DIR "/tests/Platform/"
                                                                       "Workspace/Wayland/scripts/") +
                                         harness,
                                     QStringLiteral(PENMARK_SOURCE_DIR "/") + providerFile});
    if (!node.waitForFinished(20000)) {
        ADD_FAILURE() << "node did not finish";
        return {};
    }
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    return QString::fromUtf8(node.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const QString report = QStringLiteral("ReportActiveApplication ");

} // namespace

TEST(FocusProviderScriptsTest, TheKWinScriptReportsTheSameIdsOnPlasma5AndPlasma6) {
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()) {
        GTEST_SKIP() << "node is needed";
    }
    // Plasma 5.27 gives the desktop-file name and the class as byte arrays: an empty one must still fall
    // back to the class, so that an Xwayland xterm without a desktop-file hint is xterm.
    const QStringList reported =
        runHarness(QStringLiteral("kwin-script-shapes.mjs"),
                   QStringLiteral("Platform/Workspace/Wayland/kwin/penmark-focus.js"));
    const QStringList perWindow = {report + QStringLiteral("org.kde.kate"), report + QStringLiteral("xterm"),
                                   report};
    const QStringList nothingActive{QStringLiteral("nothing active"), report, report};
    EXPECT_EQ(reported, QStringList{QStringLiteral("plasma5")} + perWindow +
                            QStringList{QStringLiteral("plasma6")} + perWindow + nothingActive);
}

TEST(FocusProviderScriptsTest, TheGnome45ExtensionLoadsAsAModuleAndReportsNoIdForAWindowWithoutApplication) {
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()) {
        GTEST_SKIP() << "node is needed";
    }
    // At Penmark's appearance (nothing focused), then an editor, a window no desktop file claims, none.
    const QStringList reported = runHarness(
        QStringLiteral("gnome-extension-module.mjs"),
        QStringLiteral("Platform/Workspace/Wayland/gnome-shell-45/penmark-focus@penmark.org/extension.js"),
        {QStringLiteral("--experimental-vm-modules"), QStringLiteral("--no-warnings")});
    EXPECT_EQ(reported,
              (QStringList{report, report + QStringLiteral("org.gnome.TextEditor.desktop"), report, report}));
}
