#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <mutex>
#include <spdlog/sinks/base_sink.h>

// Today's log file, "penmark_<yyyy-MM-dd>.log" in the log folder, opened by the program itself: appended
// to, never through a symbolic link, only when it is a regular file of the user's, and made or narrowed to
// 0600. A new file is opened at the first line of a new day, and the oldest are removed so that `keep`
// remain. A day's file that cannot be used leaves the sink silent until the next day, said once to the
// system log.
// Any thread; writing and the change of file are under the sink's mutex.
class PrivateDailyFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Today's file opened, or nothing and why (`problem`).
    static std::shared_ptr<PrivateDailyFileSink> open(const QString& folder, int keep, QString* problem);
    ~PrivateDailyFileSink() override;

    PrivateDailyFileSink(const PrivateDailyFileSink&) = delete;
    PrivateDailyFileSink& operator=(const PrivateDailyFileSink&) = delete;

    static QString filePath(const QString& folder, const QDate& day);

    // A descriptor for appending to `path` (close-on-exec), or -1 and why (`problem`): a symbolic link, a
    // file that is not regular, has other names, or belongs to another account is refused.
    static int openPrivately(const QString& path, QString* problem);

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {}

private:
    PrivateDailyFileSink(QString folder, int keep, int descriptor, QDate day);
    void openDay(const QDate& day);

    QString folder_;
    int keep_;
    int descriptor_;
    QDate day_;
    spdlog::memory_buf_t line_;
};
