#include "Platform/Logging/PrivateDailyFileSink.h"

#include "Platform/Logging/ApplicationLog.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

namespace {

constexpr mode_t fileMode = 0600;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QDate localDay(spdlog::log_clock::time_point time) {
    const std::time_t seconds = spdlog::log_clock::to_time_t(time);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool writeAll(int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

} // namespace

std::shared_ptr<PrivateDailyFileSink> PrivateDailyFileSink::open(const QString& folder, int keep,
                                                                 QString* problem) {
    const QDate today = localDay(spdlog::log_clock::now());
    const int descriptor = openPrivately(filePath(folder, today), problem);
    if (descriptor < 0) {
        return nullptr;
    }
    return std::shared_ptr<PrivateDailyFileSink>(new PrivateDailyFileSink(folder, keep, descriptor, today));
}

PrivateDailyFileSink::PrivateDailyFileSink(QString folder, int keep, int descriptor, QDate day)
    : folder_(std::move(folder)), keep_(keep), descriptor_(descriptor), day_(day) {}

PrivateDailyFileSink::~PrivateDailyFileSink() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

QString PrivateDailyFileSink::filePath(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(QStringLiteral("penmark_%1.log").arg(day.toString(Qt::ISODate)));
}

int PrivateDailyFileSink::openPrivately(const QString& path, QString* problem) {
    const auto refuse = [&](int descriptor, const QString& why) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        if (problem) {
            *problem = QStringLiteral("the log file %1 %2").arg(path, why);
        }
        return -1;
    };
    // Without a reader, a named pipe refuses a non-blocking open at once instead of waiting for one.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(),
               O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, fileMode);
    if (descriptor < 0) {
        const int error = errno;
        return refuse(-1, error == ELOOP ? QStringLiteral("is a symbolic link, which is not followed")
                                         : QStringLiteral("cannot be opened: %1").arg(systemReason(error)));
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return refuse(descriptor, QStringLiteral("cannot be examined: %1").arg(systemReason(errno)));
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse(descriptor, QStringLiteral("is not a regular file"));
    }
    if (status.st_uid != ::geteuid()) {
        return refuse(descriptor, QStringLiteral("belongs to another account"));
    }
    if (status.st_nlink != 1) {
        return refuse(descriptor, QStringLiteral("has other names"));
    }
    if ((status.st_mode & 07777) != fileMode && ::fchmod(descriptor, fileMode) != 0) {
        return refuse(descriptor, QStringLiteral("cannot be made private: %1").arg(systemReason(errno)));
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) {
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    return descriptor;
}

void PrivateDailyFileSink::openDay(const QDate& day) {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    day_ = day;
    QString problem;
    descriptor_ = openPrivately(filePath(folder_, day), &problem);
    if (descriptor_ < 0) {
        // Straight to the system log: the program's logger is busy with the line that came here.
        ::syslog(LOG_WARNING, "Penmark keeps no log file today: %s", problem.toLocal8Bit().constData());
        return;
    }
    static_cast<void>(ApplicationLog::removeOldFiles(folder_, keep_));
}

void PrivateDailyFileSink::sink_it_(const spdlog::details::log_msg& message) {
    if (const QDate day = localDay(message.time); day != day_) {
        openDay(day);
    }
    if (descriptor_ < 0) {
        return;
    }
    line_.clear();
    formatter_->format(message, line_);
    static_cast<void>(writeAll(descriptor_, line_.data(), line_.size()));
}
