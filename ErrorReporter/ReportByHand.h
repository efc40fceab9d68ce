#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace ErrorReporter {

// What the user is offered when no e-mail draft could be opened because this desktop has no mail program:
// the folder of the log files, shown in the file manager, and the address to write to, said in words.
// Main thread only (it opens the file manager and shows a message).
class ReportByHand {
public:
    // Told, later and on the main thread, that the file manager asked showed nothing.
    using NotShown = std::function<void()>;
    using FolderOpener = std::function<bool(const QUrl&, NotShown notShown)>;

    // openFolder: shows a folder in the file manager, answering whether one could be asked, and calling
    // notShown when the one asked fails afterwards.
    ReportByHand(QString supportAddress, QString logFolder, FolderOpener openFolder);

    // Folders shown through the desktop's file manager.
    static ReportByHand forDesktop(QString supportAddress, QString logFolder);

    const QString& supportAddress() const { return supportAddress_; }
    const QString& logFolder() const { return logFolder_; }

    // Shows the log folder in the file manager, answering whether one could be asked (logged when not);
    // notShown hears when it failed afterwards (logged too).
    [[nodiscard]] bool openLogFolder(NotShown notShown = {}) const;
    // Shows the log folder in the file manager and answers the sentences
    // that say no draft could be made, where the log files are and where to send them.
    QString showLogFolder(NotShown notShown = {}) const;
    // The same sentences when no file manager shows the folder.
    QString sayWhereTheLogFilesAre() const;
    // showLogFolder(), said in a modal message (named "reportByHandMessage") over the parent; when the
    // file manager fails while it is up, the message says where the files are instead.
    void tellUser(QWidget* parent = nullptr) const;

private:
    QString supportAddress_;
    QString logFolder_;
    FolderOpener openFolder_;
};

} // namespace ErrorReporter
