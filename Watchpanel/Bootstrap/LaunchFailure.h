#pragma once

#include <QString>

namespace Watchpanel {

// Where a user reports a launch that failed.
inline const QString supportAddress = QStringLiteral("support@penmark.invalid");

// The launch of file monitoring failed: shows "Application launch failed. Please report to " and the
// support address, with the description as plain text, in a modal alert (or, without a display, writes
// both to standard error), then stops the program with "Application launch failed: " and the
// description. Main thread only.
[[noreturn]] void showLaunchError(const QString& description);

// The alert's message.
QString launchFailureMessage();
// Whether alerts can be shown: a widget application on a real display.
bool canShowAlerts();

} // namespace Watchpanel
