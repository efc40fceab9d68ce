#pragma once

#include <QMessageBox>
#include <QStringList>

// Tells the user which extensions came back into the plain-text list because monitored documents use
// them. Main thread only.
class RequiredPlainTextExtensionsAlert final : public QMessageBox {
    Q_OBJECT

public:
    explicit RequiredPlainTextExtensionsAlert(const QStringList& extensionList, QWidget* parent = nullptr);

    // Shows the alert for the list and waits for "Confirm".
    static void run(const QStringList& extensionList, QWidget* parent);
};
