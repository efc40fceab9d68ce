#pragma once

#include "Penmark/Engine/Clock/PMKClock.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <memory>

// A clock whose "now" the test sets, in a calendar of a fixed zone.
struct FakeTime {
    explicit FakeTime(const char* zone = "Europe/Berlin") : FakeTime(QTimeZone(zone)) {}
    explicit FakeTime(QTimeZone timeZone)
        : zone(std::move(timeZone)),
          clock(std::make_shared<PMKClock>(
              std::make_shared<MBXCalendarSupplier>(MBXCalendar(this->zone), QLocale::c()),
              [this] { return now; })) {}

    QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) const {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), zone);
    }
    void set(int y, int mo, int d, int h, int mi, int s = 0) { now = local(y, mo, d, h, mi, s); }

    QTimeZone zone;
    QDateTime now;
    std::shared_ptr<PMKClock> clock;
};

// Backing timers need an application object; the tests never run its loop.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        static QCoreApplication application(argc, argv);
    }
}
