#pragma once

#include <QString>
#include <QStringList>

// The program's log: the default logger writes to a file a day in the log folder, at most seven files
// kept, and to one more place that a person or the journal reads (see consoleFor). The folder is made
// readable by the user alone (0700), and so is every log file (0600), which is opened by the program itself
// and never through a symbolic link (see PrivateDailyFileSink). Every line has its control characters escaped
// (see LogText). Set up once by the program's start-up, before anything else logs. Main thread only.
class ApplicationLog {
public:
    struct Options {
        // Where the files go; made when missing.
        QString logFolder;
        // The number of files kept, today's included.
        int maxFiles = 7;
        // Also write to the system log (syslog, with the program's name as its tag).
        bool systemLog = true;
    };

    // Where each line goes besides the file: one place, so that the journal keeps it once.
    enum class Console {
        // Standard error: a terminal, or a pipe or file whoever started the program reads.
        standardError,
        // The system log: standard error is the journal's own stream (JOURNAL_STREAM names its device
        // and inode), where the system log keeps each line's level and the program's name, or it leads
        // nowhere (closed, /dev/null).
        systemLog,
    };
    // The place for standard error open as `fd`, given the value of JOURNAL_STREAM ("<device>:<inode>").
    static Console consoleFor(int fd, const QByteArray& journalStream);

    // $XDG_STATE_HOME/Penmark/logs (~/.local/state/Penmark/logs when the variable is unset or relative).
    static QString standardLogFolder();

    // Adds the system log (when asked for) and today's file to the default logger, keeping its other
    // sinks. Answers why the file could not be used (a link or something else in its place, a folder
    // that cannot be made), or an empty text; the system log is added either way, and the lines'
    // escaping too.
    [[nodiscard]] static QString install(const Options& options);

    // The log files of the folder, oldest first ("penmark_<yyyy-MM-dd>.log").
    static QStringList logFiles(const QString& logFolder);

    // Removes all but the newest files of the folder, keeping `keep`; answers the names it could not remove.
    [[nodiscard]] static QStringList removeOldFiles(const QString& logFolder, int keep);
};
