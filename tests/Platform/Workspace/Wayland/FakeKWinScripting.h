#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// KWin's scripting object as a test sees it: it keeps the calls and the script's text at loading.
class FakeKWinScripting : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")
public:
    QStringList calls;
    QString loadedText;

public slots:
    Q_SCRIPTABLE int loadScript(const QString& path, const QString& name);
    Q_SCRIPTABLE bool unloadScript(const QString& name);
    Q_SCRIPTABLE void start();
};
