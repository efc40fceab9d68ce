#pragma once

// Sends Qt's messages (qDebug, qInfo, qWarning, qCritical, qFatal, and the warnings Qt's own classes give)
// to the program's log instead of standard error: debug, info, warning, error and critical lines. A message
// of a category other than Qt's default one starts with its category ("qt.qpa.xcb: ..."). Installed once
// by the program's start-up, right after the log; the handler it installs runs on any thread.
class QtMessageLog {
public:
    static void install();
};
