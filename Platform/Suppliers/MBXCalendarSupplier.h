#pragma once

#include "Platform/Suppliers/MBXCalendar.h"

#include <QLocale>
#include <memory>

// Hands out the user's current calendar and locale. One process-wide supplier; tests replace it.
// Any thread; the shared instance is swapped under a lock. Shared: held by the shared-instance slot and
// by the objects it was handed to.
class MBXCalendarSupplier {
public:
    // A supplier of the autoupdating calendar and the system locale.
    MBXCalendarSupplier() = default;
    // A supplier of a given calendar and locale (for tests).
    MBXCalendarSupplier(MBXCalendar calendar, QLocale locale);
    virtual ~MBXCalendarSupplier() = default;

    static std::shared_ptr<MBXCalendarSupplier> sharedInstance();
    static std::shared_ptr<MBXCalendarSupplier> calendarSupplier() { return sharedInstance(); }
    // Replaces the process-wide supplier; nullptr brings back the standard one.
    static void setSharedInstance(std::shared_ptr<MBXCalendarSupplier> replacement);

    // The user's calendar, following later changes of the time zone.
    virtual MBXCalendar autoupdatingCalendar() const;
    // The user's locale as it is at the moment of asking.
    virtual QLocale autoupdatingLocale() const;

private:
    std::optional<MBXCalendar> calendar_;
    std::optional<QLocale> locale_;
};
