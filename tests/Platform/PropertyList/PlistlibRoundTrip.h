#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Has Python's plistlib load a property-list file and write what it loaded to another file, so that a
// test can compare what Python understood with what was written. Answers Python's error output, or an
// empty string on success.
inline QString plistlibRoundTrip(const QString& source, const QString& target) {
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import plistlib, sys\n"
                                 "value = plistlib.load(open(sys.argv[1], 'rb'))\n"
                                 "open(sys.argv[2], 'wb').write(plistlib.dumps(value, sort_keys=True))\n"),
                  source, target});
    if (!python.waitForFinished(30000)) {
        return QStringLiteral("python3 did not finish: ") + python.errorString();
    }
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        return QString::fromUtf8(python.readAllStandardError());
    }
    return {};
}
