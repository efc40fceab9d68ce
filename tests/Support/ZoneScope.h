#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// Sets the process time zone (TZ) until it goes out of scope, then restores the one before. Setting
// another zone while one is held is how a test moves the user to another time zone.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        set(zone);
    }
    ~ZoneScope() {
        if (had_) {
            qputenv("TZ", old_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

    static void set(const char* zone) {
        qputenv("TZ", zone);
        tzset();
    }

private:
    bool had_;
    QByteArray old_;
};
