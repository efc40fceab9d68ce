#pragma once

#include <QString>

// Posted on the program's notification centre, on the main thread, when the computer is about to sleep
// and after it woke (or after the wall clock jumped, which timers treat like a wake).
inline const QString PMKWorkspaceWillSleepNotification = QStringLiteral("Workspace Will Sleep");
inline const QString PMKWorkspaceDidWakeNotification = QStringLiteral("Workspace Did Wake");
