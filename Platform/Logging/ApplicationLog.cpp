#include "Platform/Logging/ApplicationLog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/sinks/syslog_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

namespace {

constexpr mode_t folderMode = 0700;
constexpr mode_t fileMode = 0600;

// Makes the folder and its missing parents; the last two levels (Penmark and logs) are the user's alone.
QString makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("the log folder %1 cannot be made").arg(folder);
    }
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir()) {
        return QStringLiteral("the log folder %1 is no folder").arg(folder);
    }
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray parent = QFile::encodeName(QFileInfo(folder).absolutePath());
    if (::chmod(path.constData(), folderMode) != 0) {
        return QStringLiteral("the log folder %1 cannot be made private: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    // The program's own folder above the logs; a parent of another owner is left alone.
    struct stat parentStatus {};
    if (::stat(parent.constData(), &parentStatus) == 0 && parentStatus.st_uid == ::getuid() &&
        QFileInfo(folder).dir().dirName() == QStringLiteral("Penmark")) {
        ::chmod(parent.constData(), folderMode);
    }
    return {};
}

// Made before spdlog opens it, so that the file never exists with wider rights.
void createPrivately(const spdlog::filename_t& fileName) {
    const int descriptor =
        ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, fileMode);
    if (descriptor >= 0) {
        ::fchmod(descriptor, fileMode);
        ::close(descriptor);
    }
}

const QRegularExpression& logFileName() {
    static const QRegularExpression pattern(QStringLiteral("^penmark_\\d{4}-\\d{2}-\\d{2}(\\.\\d+)?\\.log$"));
    return pattern;
}

} // namespace

QString ApplicationLog::standardLogFolder() {
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (stateHome.isEmpty() || !QDir::isAbsolutePath(stateHome)) {
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return stateHome + QStringLiteral("/Penmark/logs");
}

QString ApplicationLog::baseFileName(const QString& logFolder) {
    return QDir(logFolder).filePath(QStringLiteral("penmark.log"));
}

QStringList ApplicationLog::logFiles(const QString& logFolder) {
    QStringList files;
    const auto entries = QDir(logFolder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (logFileName().match(entry.fileName()).hasMatch()) {
            files.append(entry.fileName());
        }
    }
    return files;
}

QStringList ApplicationLog::removeOldFiles(const QString& logFolder, int keep) {
    QStringList failures;
    QStringList files = logFiles(logFolder);
    const QDir folder(logFolder);
    for (qsizetype i = 0; i + keep < files.size(); ++i) {
        if (!QFile::remove(folder.filePath(files.at(i)))) {
            failures.append(files.at(i));
        }
    }
    return failures;
}

QString ApplicationLog::install(const Options& options) {
    auto logger = spdlog::default_logger();
    if (options.systemLog) {
        logger->sinks().push_back(
            std::make_shared<spdlog::sinks::syslog_sink_mt>("penmark", LOG_PID, LOG_USER, false));
    }
    if (const QString problem = makeFolder(options.logFolder); !problem.isEmpty()) {
        return problem;
    }
    // spdlog only removes files at a change of day it sees, and forgets files beyond a day the program
    // did not run: the old ones go now. Today's file is made next, so one place is left for it.
    const int keep = std::max(1, options.maxFiles);
    for (const QString& failure : removeOldFiles(options.logFolder, keep - 1)) {
        spdlog::warn("the old log file {} cannot be removed", failure.toStdString());
    }
    spdlog::file_event_handlers handlers;
    handlers.before_open = createPrivately;
    try {
        logger->sinks().push_back(std::make_shared<spdlog::sinks::daily_file_sink_mt>(
            QFile::encodeName(baseFileName(options.logFolder)).toStdString(), 0, 0, false,
            static_cast<uint16_t>(keep), handlers));
    } catch (const spdlog::spdlog_ex& error) {
        return QStringLiteral("the log file cannot be opened: %1").arg(QString::fromLocal8Bit(error.what()));
    }
    // A log that ends with a crash still holds what came before it.
    logger->flush_on(spdlog::level::info);
    return {};
}
