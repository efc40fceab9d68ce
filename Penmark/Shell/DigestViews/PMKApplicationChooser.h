#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;

// "Select App…": the installed applications by name and icon (the desktop entries of type Application
// in the XDG data folders that the desktop shows in its menus), several at a time, and "Other File…" for
// a desktop file elsewhere. A chosen file that is no application is refused with a message. Main thread
// only.
class PMKApplicationChooser final : public QDialog {
    Q_OBJECT

public:
    // Asks for one file elsewhere; answers its path, empty when cancelled.
    using FilePicker = std::function<QString(QWidget* parent)>;

    explicit PMKApplicationChooser(QWidget* parent = nullptr, FilePicker pickFile = {});

    // The desktop files of the chosen applications.
    QStringList chosenFiles() const { return chosen_; }
    QListWidget* list() const { return list_; }

    // Takes a file from elsewhere: an application is chosen and the dialog accepted, anything else is
    // refused with a message. Answers whether it was taken.
    bool chooseFile(const QString& path);

    // Asks in a modal dialog; answers the chosen desktop files, none when cancelled.
    static QStringList choose(QWidget* parent);

private:
    void fill();
    void chooseSelected();

    FilePicker pickFile_;
    QListWidget* list_;
    QStringList chosen_;
};
