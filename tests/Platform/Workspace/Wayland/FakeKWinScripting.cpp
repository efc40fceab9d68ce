#include "FakeKWinScripting.h"

#include <QFile>

int FakeKWinScripting::loadScript(const QString& path, const QString& name) {
    calls << QStringLiteral("loadScript ") + name;
    QFile script(path);
    if (script.open(QIODevice::ReadOnly)) {
        loadedText = QString::fromUtf8(script.readAll());
    }
    return 7;
}

bool FakeKWinScripting::unloadScript(const QString& name) {
    calls << QStringLiteral("unloadScript ") + name;
    return false;
}

void FakeKWinScripting::start() {
    calls << QStringLiteral("start");
}
