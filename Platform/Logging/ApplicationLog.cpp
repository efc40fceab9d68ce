#include "Platform/Logging/ApplicationLog.h"

#include "Platform/Logging/LogText.h"
#include "Platform/Logging/PrivateDailyFileSink.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/syslog_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

namespace {

constexpr mode_t folderMode = 0700;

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

// The line's text with control characters escaped, in place of spdlog's "%v".
class EscapedPayload final : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& message, const std::tm&,
                spdlog::memory_buf_t& line) override {
        const std::string text =
            LogText::escaped(std::string_view(message.payload.data(), message.payload.size()));
        line.append(text.data(), text.data() + text.size());
    }
    std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<EscapedPayload>();
    }
};

std::unique_ptr<spdlog::formatter> escapingFormatter(const std::string& pattern) {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    formatter->add_flag<EscapedPayload>('q').set_pattern(pattern);
    return formatter;
}

const QRegularExpression& logFileName() {
    static const QRegularExpression pattern(QStringLiteral("^penmark_\\d{4}-\\d{2}-\\d{2}(\\.\\d+)?\\.log$"));
    return pattern;
}

} // namespace

ApplicationLog::Console ApplicationLog::consoleFor(int fd, const QByteArray& journalStream) {
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        return Console::systemLog;
    }
    if (::isatty(fd) != 0) {
        return Console::standardError;
    }
    struct stat null {};
    if (S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 && status.st_rdev == null.st_rdev) {
        return Console::systemLog;
    }
    const QList<QByteArray> journal = journalStream.split(':');
    if (journal.size() == 2) {
        bool deviceRead = false;
        bool inodeRead = false;
        const qulonglong device = journal.at(0).toULongLong(&deviceRead);
        const qulonglong inode = journal.at(1).toULongLong(&inodeRead);
        if (deviceRead && inodeRead && device == status.st_dev && inode == status.st_ino) {
            return Console::systemLog;
        }
    }
    return Console::standardError;
}

QString ApplicationLog::standardLogFolder() {
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (stateHome.isEmpty() || !QDir::isAbsolutePath(stateHome)) {
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return stateHome + QStringLiteral("/Penmark/logs");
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
    std::shared_ptr<spdlog::sinks::sink> systemLog;
    if (options.systemLog) {
        systemLog = std::make_shared<spdlog::sinks::syslog_sink_mt>("penmark", LOG_PID, LOG_USER, true);
        logger->sinks().push_back(systemLog);
    }
    const auto finish = [&](QString problem) {
        // One entry is one line wherever it goes, whatever names and paths it holds.
        logger->set_formatter(escapingFormatter("[%Y-%m-%d %H:%M:%S.%e] [%^%l%$] %q"));
        if (systemLog) {
            systemLog->set_formatter(escapingFormatter("%q"));
        }
        return problem;
    };
    if (const QString problem = makeFolder(options.logFolder); !problem.isEmpty()) {
        return finish(problem);
    }
    // Old files go now: the file sink only removes them at a change of day it sees. Today's file is made
    // next, so one place is left for it.
    const int keep = std::max(1, options.maxFiles);
    for (const QString& failure : removeOldFiles(options.logFolder, keep - 1)) {
        spdlog::warn("the old log file {} cannot be removed", LogText::escaped(failure));
    }
    QString problem;
    auto file = PrivateDailyFileSink::open(options.logFolder, keep, &problem);
    if (!file) {
        return finish(problem);
    }
    logger->sinks().push_back(std::move(file));
    // A log that ends with a crash still holds what came before it.
    logger->flush_on(spdlog::level::info);
    return finish({});
}
