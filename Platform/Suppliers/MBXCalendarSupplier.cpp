#include "MBXCalendarSupplier.h"

#include <mutex>

namespace {

std::mutex supplierMutex;
std::shared_ptr<MBXCalendarSupplier> supplier;

} // namespace

MBXCalendarSupplier::MBXCalendarSupplier(MBXCalendar calendar, QLocale locale)
    : calendar_(std::move(calendar)), locale_(std::move(locale)) {}

std::shared_ptr<MBXCalendarSupplier> MBXCalendarSupplier::sharedInstance() {
    const std::lock_guard lock(supplierMutex);
    if (!supplier) {
        supplier = std::make_shared<MBXCalendarSupplier>();
    }
    return supplier;
}

void MBXCalendarSupplier::setSharedInstance(std::shared_ptr<MBXCalendarSupplier> replacement) {
    const std::lock_guard lock(supplierMutex);
    supplier = std::move(replacement);
}

MBXCalendar MBXCalendarSupplier::autoupdatingCalendar() const {
    return calendar_.value_or(MBXCalendar::autoupdatingCurrentCalendar());
}

QLocale MBXCalendarSupplier::autoupdatingLocale() const {
    return locale_.value_or(QLocale::system());
}
