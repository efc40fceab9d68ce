#include "Platform/Workspace/FileViewer/HelperProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>
#include <spdlog/spdlog.h>

namespace HelperProcess {

bool start(const QString& program, const QStringList& arguments, Finished finished,
           std::chrono::milliseconds patience) {
    const QString path = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(path).isExecutable()) {
        return false;
    }
    // No parent: a helper still running when the program ends is left running (a deleted QProcess
    // would kill it, and with it the file manager or mail program it became).
    auto* process = new QProcess;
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
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer, name](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             spdlog::warn("{} could not be started", name.toStdString());
                             answer(false);
                             process->deleteLater();
                         }
                     });
    // Still running: it shows what it opened in the foreground.
    QTimer::singleShot(patience, process, [answer] { answer(true); });
    process->start();
    return true;
}

} // namespace HelperProcess
