#include "Platform/Workspace/FileViewer/HelperProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <memory>
#include <spdlog/spdlog.h>

namespace HelperProcess {

namespace {

// The helpers still running (main thread, as every call here). Kept so that one the program ends before is
// known, not lost: a leak checker takes an object nothing points at for a leak.
QSet<QProcess*>& runningHelpers() {
    static QSet<QProcess*> helpers;
    return helpers;
}

void forget(QProcess* process) {
    runningHelpers().remove(process);
    process->deleteLater();
}

} // namespace

bool start(const QString& program, const QStringList& arguments, Finished finished,
           std::chrono::milliseconds patience) {
    const QString path = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(path).isExecutable()) {
        return false;
    }
    // No parent: a helper still running when the program ends is left running (a deleted QProcess
    // would kill it, and with it the file manager or mail program it became).
    auto* process = new QProcess;
    runningHelpers().insert(process);
    process->setProgram(path);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto answered = std::make_shared<bool>(false);
    const auto answer = [answered, finished = std::move(finished)](bool succeeded) {
        if (!*answered) {
            *answered = true;
            if (finished) {
                finished(succeeded);
            }
        }
    };
    const QString name = QFileInfo(path).fileName();
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer, name](int exitCode, QProcess::ExitStatus status) {
                         const bool succeeded = status == QProcess::NormalExit && exitCode == 0;
                         if (!succeeded) {
                             spdlog::warn("{} ended with status {}{}", name.toStdString(), exitCode,
                                          status == QProcess::CrashExit ? " (crashed)" : "");
                         }
                         answer(succeeded);
                         forget(process);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer, name](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             spdlog::warn("{} could not be started", name.toStdString());
                             answer(false);
                             forget(process);
                         }
                     });
    // Still running: it shows what it opened in the foreground.
    QTimer::singleShot(patience, process, [answer] { answer(true); });
    process->start();
    return true;
}

} // namespace HelperProcess
