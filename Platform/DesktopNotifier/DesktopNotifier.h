#pragma once

#include <QString>
#include <functional>

// Shows short messages of the program in the desktop's notification area.
// Main thread only.
class DesktopNotifier {
public:
    struct Message {
        QString summary;
        QString body;
        // A message about something that goes wrong now; the desktop may keep it until it is dismissed.
        bool critical = false;
    };
    // Called once on the main thread when the message was taken (an empty error) or could not be shown.
    using Done = std::function<void(const QString& error)>;

    virtual ~DesktopNotifier() = default;

    // Shows the message; `done` may be empty.
    virtual void show(const Message& message, Done done) = 0;
};
