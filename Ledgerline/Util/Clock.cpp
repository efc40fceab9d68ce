#include "Ledgerline/Util/Clock.h"

namespace Ledgerline {

Clock::Clock() = default;
Clock::~Clock() = default;

QDateTime Clock::currentTime() const {
    return QDateTime::currentDateTimeUtc();
}

} // namespace Ledgerline
