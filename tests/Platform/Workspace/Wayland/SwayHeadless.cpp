#include "SwayHeadless.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace {
// nobody, who runs sway when the test is root.
constexpr uid_t kUnprivilegedId = 65534;

bool runsAsRoot() {
    return ::geteuid() == 0;
}
} // namespace

SwayHeadless::~SwayHeadless() {
    stop();
}

QString SwayHeadless::missingProgram() {
    QStringList programs{QStringLiteral("sway"), QStringLiteral("swaymsg"), QStringLiteral("foot")};
    if (runsAsRoot()) {
        programs << QStringLiteral("setpriv");
    }
    for (const auto& program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            return program;
        }
    }
    return {};
}

QString SwayHeadless::runtimeFolder() const {
    return folder_->filePath(QStringLiteral("runtime"));
}

bool SwayHeadless::start(QString* error) {
    if (const auto missing = missingProgram(); !missing.isEmpty()) {
        *error = QStringLiteral("%1 is not installed").arg(missing);
        return false;
    }
    folder_.emplace(QDir::tempPath() + QStringLiteral("/penmark-sway-XXXXXX"));
    if (!folder_->isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // The folder is readable by all, so that nobody reaches the runtime folder and the configuration.
    QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                               QFile::ExeGroup);
    const QString runtime = runtimeFolder();
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (runsAsRoot() && ::chown(runtime.toLocal8Bit().constData(), kUnprivilegedId, kUnprivilegedId) != 0) {
        *error = QStringLiteral("the runtime folder can't be given to nobody");
        return false;
    }
    QFile config(folder_->filePath(QStringLiteral("sway.conf")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write("xwayland disable\noutput HEADLESS-1 resolution 800x600\n") < 0) {
        *error = QStringLiteral("the configuration can't be written");
        return false;
    }
    config.close();
    QFile::setPermissions(config.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    sway_ = launch(QStringLiteral("sway"), {QStringLiteral("-c"), config.fileName()});
    if (!sway_->waitForStarted(5000)) {
        *error = QStringLiteral("sway did not start: %1").arg(sway_->errorString());
        return false;
    }
    // sway makes its sockets in the runtime folder once its backend runs, then answers on the IPC one.
    const QDeadlineTimer deadline(8000);
    while (!deadline.hasExpired() && sway_->state() == QProcess::Running) {
        const QDir folder(runtime);
        const auto displays = folder.entryList({QStringLiteral("wayland-*")}, QDir::System);
        const auto ipc = folder.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        for (const auto& name : displays) {
            if (!name.endsWith(QLatin1String(".lock"))) {
                socketPath_ = folder.filePath(name);
            }
        }
        if (!ipc.isEmpty()) {
            ipcSocketPath_ = folder.filePath(ipc.first());
        }
        if (!socketPath_.isEmpty() && !ipcSocketPath_.isEmpty() &&
            message({QStringLiteral("-t"), QStringLiteral("get_version")})) {
            return true;
        }
        QThread::msleep(50);
    }
    QFile log(folder_->filePath(QStringLiteral("sway.log")));
    const QString output =
        log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).right(600) : QString();
    *error = QStringLiteral("sway did not answer: %1").arg(output);
    stop();
    return false;
}

void SwayHeadless::stop() {
    for (auto& client : clients_) {
        client->kill();
        client->waitForFinished(3000);
    }
    clients_.clear();
    if (sway_) {
        sway_->terminate();
        if (!sway_->waitForFinished(3000)) {
            sway_->kill();
            sway_->waitForFinished(3000);
        }
        sway_.reset();
    }
    socketPath_.clear();
    ipcSocketPath_.clear();
    folder_.reset();
}

QProcess* SwayHeadless::launchTerminal(const QString& appId) {
    // nobody's shell refuses logins, so the terminal runs a command that waits.
    auto terminal = launch(QStringLiteral("foot"),
                           {QStringLiteral("--app-id=%1").arg(appId), QStringLiteral("--title=%1").arg(appId),
                            QStringLiteral("sleep"), QStringLiteral("600")});
    terminal->waitForStarted(5000);
    clients_.push_back(std::move(terminal));
    return clients_.back().get();
}

bool SwayHeadless::message(const QStringList& arguments) const {
    auto process = launch(QStringLiteral("swaymsg"), arguments);
    return process->waitForFinished(5000) && process->exitStatus() == QProcess::NormalExit &&
           process->exitCode() == 0;
}

QByteArray SwayHeadless::query(const QStringList& arguments) const {
    auto process = launch(QStringLiteral("swaymsg"), arguments, true);
    if (!process->waitForFinished(5000) || process->exitStatus() != QProcess::NormalExit ||
        process->exitCode() != 0) {
        return {};
    }
    return process->readAllStandardOutput();
}

bool SwayHeadless::attachKeyboard() {
    if (QStandardPaths::findExecutable(QStringLiteral("wtype")).isEmpty()) {
        return false;
    }
    // Its keyboard lives as long as it does: it only waits, for longer than any test.
    auto keyboard = launch(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("3600000")});
    if (!keyboard->waitForStarted(5000)) {
        return false;
    }
    clients_.push_back(std::move(keyboard));
    return true;
}

bool SwayHeadless::typeKeys(const QStringList& arguments) const {
    if (QStandardPaths::findExecutable(QStringLiteral("wtype")).isEmpty()) {
        return false;
    }
    auto process = launch(QStringLiteral("wtype"), arguments);
    return process->waitForFinished(15000) && process->exitStatus() == QProcess::NormalExit &&
           process->exitCode() == 0;
}

QByteArray SwayHeadless::screenshot() const {
    if (QStandardPaths::findExecutable(QStringLiteral("grim")).isEmpty()) {
        return {};
    }
    auto process = launch(QStringLiteral("grim"), {QStringLiteral("-")}, true);
    QByteArray picture;
    while (process->state() != QProcess::NotRunning || process->bytesAvailable() > 0) {
        process->waitForReadyRead(100);
        picture += process->readAllStandardOutput();
        if (process->state() == QProcess::NotRunning && process->bytesAvailable() == 0) {
            break;
        }
    }
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 ? picture : QByteArray();
}

std::unique_ptr<QProcess> SwayHeadless::launch(const QString& program, const QStringList& arguments,
                                               bool readOutput) const {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), folder_->path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    if (!socketPath_.isEmpty()) {
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QFileInfo(socketPath_).fileName());
    }
    if (!ipcSocketPath_.isEmpty()) {
        environment.insert(QStringLiteral("SWAYSOCK"), ipcSocketPath_);
    }
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(folder_->path());
    // Output goes to a file: a pipe nobody reads would stop a talkative compositor.
    if (!readOutput) {
        process->setStandardOutputFile(QProcess::nullDevice());
    }
    process->setStandardErrorFile(folder_->filePath(program + QStringLiteral(".log")), QIODevice::Append);
    if (runsAsRoot()) {
        QStringList withoutPrivilege{QStringLiteral("--reuid=%1").arg(kUnprivilegedId),
                                     QStringLiteral("--regid=%1").arg(kUnprivilegedId),
                                     QStringLiteral("--clear-groups"), program};
        process->start(QStringLiteral("setpriv"), withoutPrivilege + arguments);
    } else {
        process->start(program, arguments);
    }
    return process;
}
