#pragma once

// A stand-in program put first on PATH: it records the arguments it was started with, one per record,
// so that a test sees exactly what the program would have received.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

class FakeProgram {
public:
    // exitStatus: what it ends with (3 is what xdg-utils answer when nothing on the desktop opens it).
    explicit FakeProgram(const QString& name, int exitStatus = 0) : oldPath_(qgetenv("PATH")) {
        program_ = folder_.filePath(name);
        record_ = folder_.filePath(QStringLiteral("arguments"));
        QFile script(program_);
        if (script.open(QIODevice::WriteOnly)) {
            // Written to a side file first, so that a reader never sees half a record.
            script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.partial\"\n"
                         "mv \"$0.partial\" \"" +
                         record_.toUtf8() + "\"\nexit " + QByteArray::number(exitStatus) + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", folder_.path().toUtf8() + ":" + oldPath_);
    }
    ~FakeProgram() { qputenv("PATH", oldPath_); }

    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

    QString folder() const { return folder_.path(); }

    // The arguments of the first start, waiting for it up to a few seconds; nothing when it never ran.
    std::optional<QStringList> arguments() const {
        QDeadlineTimer deadline(5000);
        while (!QFile::exists(record_) && !deadline.hasExpired()) {
            QThread::msleep(10);
        }
        QFile file(record_);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        QStringList arguments;
        const QList<QByteArray> records = file.readAll().split('\0');
        for (qsizetype i = 0; i + 1 < records.size(); ++i) {
            arguments << QString::fromUtf8(records[i]);
        }
        return arguments;
    }

private:
    QTemporaryDir folder_;
    QByteArray oldPath_;
    QString program_;
    QString record_;
};
