#pragma once

#include <QDialog>
#include <QSet>
#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

// "Select App…": the installed applications by name and icon (the desktop entries of type Application
// in the XDG data folders that the desktop shows in its menus), several at a time, found by a search
// field, and "Other File…" for a desktop file elsewhere. Applications already watched are listed as such
// and cannot be chosen again; a row without an icon of its own shows the desktop's generic application
// icon. Icons given by a path are read only from regular files of a few MiB (never from a FIFO or a
// device, which could hold the interface). A chosen file that is no application is refused with a
// message. By the keyboard, Down in the search field goes to the list and Up from its first row back,
// and Return chooses (in the field, the selected rows or else the first one shown). Main thread only.
class PMKApplicationChooser final : public QDialog {
    Q_OBJECT

public:
    // Asks for one file elsewhere; answers its path, empty when cancelled.
    using FilePicker = std::function<QString(QWidget* parent)>;

    // The watched applications are given by their desktop-file ids.
    explicit PMKApplicationChooser(QWidget* parent = nullptr, FilePicker pickFile = {},
                                   QSet<QString> watchedIds = {});

    // The desktop files of the chosen applications.
    QStringList chosenFiles() const { return chosen_; }
    QListWidget* list() const { return list_; }
    QLineEdit* searchField() const { return search_; }

    // Takes a file from elsewhere: an application is chosen and the dialog accepted, anything else is
    // refused with a message. Answers whether it was taken.
    bool chooseFile(const QString& path);

    // Asks in a modal dialog; answers the chosen desktop files, none when cancelled.
    static QStringList choose(QWidget* parent, QSet<QString> watchedIds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    // The first row shown that can be chosen (not watched), or null.
    QListWidgetItem* firstChoosableRow() const;
    void filter(const QString& text);
    void chooseSelected();

    FilePicker pickFile_;
    QSet<QString> watchedIds_;
    QLineEdit* search_;
    QListWidget* list_;
    QStringList chosen_;
};
