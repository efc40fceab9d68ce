#pragma once

#include <QString>

// Ends the program after a fault that correct use can never cause: logs the message and aborts.
// The message must never hold typed text. Any thread.
[[noreturn]] void programStop(const QString& message);
