#pragma once

#include <QString>

namespace Watchpanel {

// Reports a state that correct use never reaches, as "Program fault:\n " followed by the message, to the
// installed error handler on the calling thread; the caller goes on. Any thread.
void programmerError(const QString& message, const QString& function, const QString& file, int line);

} // namespace Watchpanel
