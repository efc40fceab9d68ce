#pragma once

#include <QCoreApplication>

class QWidget;

// Asks before an application is removed from the watch list together with all its recorded days.
// Main thread only.
class AppDataRemovalDialog {
    Q_DECLARE_TR_FUNCTIONS(AppDataRemovalDialog)

public:
    struct Answer {
        bool cancelsRemoval = true;
        // The user ticked "Do not ask again" (whatever the button).
        bool shouldSuppress = false;
    };

    // A modal warning that names the application, titled with what it does, with "Delete" and "Cancel" (the
    // default) and the check box.
    static Answer run(const QString& applicationName, QWidget* parent);
};
