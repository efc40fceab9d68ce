#pragma once

#include <QString>
#include <QVariantMap>

// A named in-process notification: the name, the object that posted it (identity only) and its user info.
// A value; any thread.
struct Notification {
    QString name;
    const void* object = nullptr;
    QVariantMap userInfo;
};
