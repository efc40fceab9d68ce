#include "Ledgerline/CoreData/StoreOpener.h"

#include "Monitoring/Entities/StoreConnection.h"
#include "Monitoring/Entities/StoreError.h"
#include "Monitoring/Entities/StoreIdentityError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Ledgerline {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr const char* journalSuffixes[] = {"-wal", "-shm"};

// Whether anything (a file, a folder, a FIFO, a link) has the name.
bool isTaken(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool rename(const QString& from, const QString& to, QString* error) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
        return true;
    }
    if (error) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
    }
    return false;
}

// Why this user may not write the store file or, to make its journals, its folder; empty when it may.
QString whyUnwritable(const QString& path) {
    struct stat info {};
    const QByteArray file = QFile::encodeName(path);
    if (::stat(file.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    for (const QByteArray& target : {file, QFile::encodeName(QFileInfo(path).path())}) {
        if (::access(target.constData(), W_OK) != 0 &&
            (errno == EACCES || errno == EPERM || errno == EROFS)) {
            return QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    return {};
}

// The system lacked memory, descriptors or disk space: the file is not at fault.
bool isSystemFailure(const Monitoring::StoreError& error) {
    const int primary = error.code() & 0xff;
    return primary == SQLITE_NOMEM || primary == SQLITE_FULL;
}

} // namespace

StoreOpener::StoreOpener(milliseconds busyWait) : busyWait_(busyWait) {}

StoreOpening StoreOpener::open(const QString& path) const {
    StoreOpening opening;
    try {
        opening.connection = openWaitingWhileBusy(path);
        return opening;
    } catch (const Monitoring::StoreIdentityError& error) {
        opening.keptAside = error.kind() == Monitoring::StoreIdentityError::Kind::newer
                                ? StoreOpening::KeptAside::newer
                                : StoreOpening::KeptAside::foreign;
        opening.keptAsideProblem = error.message();
    } catch (const Monitoring::StoreError& error) {
        if (error.isBusy() || isSystemFailure(error)) {
            opening.busy = error.isBusy();
            opening.problem = error.message();
            spdlog::error("the store {} cannot be opened now: {}", path.toStdString(),
                          error.message().toStdString());
            return opening;
        }
        opening.keptAside = StoreOpening::KeptAside::damaged;
        opening.keptAsideProblem = error.message();
    }
    if (const QString why = whyUnwritable(path); !why.isEmpty()) {
        opening.keptAside = StoreOpening::KeptAside::no;
        opening.unwritable = true;
        opening.problem =
            QStringLiteral("the store can't be written (%1): %2").arg(why, opening.keptAsideProblem);
        opening.keptAsideProblem.clear();
        spdlog::error("the store {} cannot be written; it is left in place: {}", path.toStdString(),
                      opening.problem.toStdString());
        return opening;
    }
    if (!isTaken(path)) {
        // Nothing there to keep: the folder refused a new file.
        opening.keptAside = StoreOpening::KeptAside::no;
        opening.problem = opening.keptAsideProblem;
        spdlog::error("the store {} cannot be made: {}", path.toStdString(), opening.problem.toStdString());
        return opening;
    }
    QString moveError;
    opening.keptAsidePath = moveAside(path, &moveError);
    if (opening.keptAsidePath.isEmpty()) {
        opening.keptAside = StoreOpening::KeptAside::no;
        opening.problem =
            QStringLiteral("%1; it could not be moved aside: %2").arg(opening.keptAsideProblem, moveError);
        spdlog::error("the store {} cannot be used: {}", path.toStdString(), opening.problem.toStdString());
        return opening;
    }
    spdlog::warn("the store {} cannot be used ({}); it was kept as {} and a new store is made",
                 path.toStdString(), opening.keptAsideProblem.toStdString(),
                 opening.keptAsidePath.toStdString());
    try {
        opening.connection = openWaitingWhileBusy(path);
    } catch (const Monitoring::StoreError& error) {
        opening.busy = error.isBusy();
        opening.problem = QStringLiteral("a new store could not be made: %1").arg(error.message());
        spdlog::error("the store {}: {}", path.toStdString(), opening.problem.toStdString());
    }
    return opening;
}

std::shared_ptr<Monitoring::StoreConnection> StoreOpener::openWaitingWhileBusy(const QString& path) const {
    const auto deadline = steady_clock::now() + busyWait_;
    milliseconds pause{50};
    for (;;) {
        const auto left = std::max(milliseconds{0},
                                   std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now()));
        try {
            return Monitoring::StoreConnection::open(path, left);
        } catch (const Monitoring::StoreError& error) {
            if (!error.isBusy() || steady_clock::now() + pause >= deadline) {
                throw;
            }
            spdlog::info("the store {} is busy; trying again", path.toStdString());
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, milliseconds{1000});
    }
}

QString StoreOpener::moveAside(const QString& path, QString* error) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = QStringLiteral("%1.damaged-%2").arg(path, stamp);
    const auto isFree = [](const QString& candidate) {
        return !isTaken(candidate) &&
               std::none_of(std::begin(journalSuffixes), std::end(journalSuffixes),
                            [&](const char* suffix) { return isTaken(candidate + QLatin1String(suffix)); });
    };
    QString target = base;
    for (int attempt = 2; !isFree(target); ++attempt) {
        if (attempt > 1000) {
            if (error) {
                *error = QStringLiteral("no free name beside the file");
            }
            return {};
        }
        target = QStringLiteral("%1-%2").arg(base).arg(attempt);
    }
    QStringList moved;
    for (const char* suffix : journalSuffixes) {
        const QString journal = path + QLatin1String(suffix);
        if (!isTaken(journal)) {
            continue;
        }
        if (!rename(journal, target + QLatin1String(suffix), error)) {
            for (const QString& movedSuffix : moved) {
                static_cast<void>(rename(target + movedSuffix, path + movedSuffix, nullptr));
            }
            return {};
        }
        moved << QLatin1String(suffix);
    }
    if (!rename(path, target, error)) {
        // The journals go back to the file they belong to.
        for (const QString& movedSuffix : moved) {
            static_cast<void>(rename(target + movedSuffix, path + movedSuffix, nullptr));
        }
        return {};
    }
    return target;
}

} // namespace Ledgerline
