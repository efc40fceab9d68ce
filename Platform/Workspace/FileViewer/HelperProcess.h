#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

// Starts one of the desktop's helper programs (xdg-open, xdg-email) with an argument list (no shell reads
// it) and tells whether it did its job without blocking the caller: its exit status is 0, or it still
// runs after the patience given (it then shows what it opened in the foreground, as a mail program
// started by xdg-email does). The xdg-utils helpers start and exit 3 when no program on this desktop
// opens what they were given: only their exit status says so. A helper still running when Penmark ends
// keeps running. Main thread only.
namespace HelperProcess {

// Called once, on the main thread, with whether the helper did its job.
using Finished = std::function<void(bool succeeded)>;

inline constexpr std::chrono::milliseconds defaultPatience{10000};

// False, and finished never called, when the program is not on PATH (a bare name) or not executable.
bool start(const QString& program, const QStringList& arguments, Finished finished,
           std::chrono::milliseconds patience = defaultPatience);

} // namespace HelperProcess
