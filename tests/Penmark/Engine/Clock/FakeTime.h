#pragma once

#include "Penmark/Engine/Clock/PMKClock.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <memory>

// A clock whose "now" the test sets, in a calendar of a fixed zone or of the system's zone of the moment.
struct FakeTime {
    struct SystemZone {};

    explicit FakeTime(const char* zone = "Europe/Berlin") : FakeTime(QTimeZone(zone)) {}
    explicit FakeTime(QTimeZone timeZone) : FakeTime(MBXCalendar(timeZone)) {}
    // Follows changes of the system's zone (TZ), as the user's calendar does.
    explicit FakeTime(SystemZone) : FakeTime(MBXCalendar::autoupdatingCurrentCalendar()) {}

    // Local times are in the calendar's zone of the moment.
    QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) const {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), calendar.timeZone());
    }
    void set(int y, int mo, int d, int h, int mi, int s = 0) { now = local(y, mo, d, h, mi, s); }

    MBXCalendar calendar;
    QTimeZone zone = calendar.timeZone();
    QDateTime now;
    std::shared_ptr<PMKClock> clock = std::make_shared<PMKClock>(
        std::make_shared<MBXCalendarSupplier>(calendar, QLocale::c()), [this] { return now; });

private:
    explicit FakeTime(MBXCalendar calendar) : calendar(std::move(calendar)) {}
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
