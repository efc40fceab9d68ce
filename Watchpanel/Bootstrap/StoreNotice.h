#pragma once

#include "Ledgerline/CoreData/StoreOpener.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

class QMessageBox;

namespace Watchpanel {

// Tells the user, in plain words, what became of the document store at launch: a file kept aside and a
// new store made, or file monitoring off for this run. The alert comes by itself while the user may be
// typing elsewhere: it is not modal, is shown without taking the keyboard from the active window, and has
// no default button, so no typed key answers it. Without a widget application the text goes to the log
// only. Main thread only.
class StoreNotice {
    Q_DECLARE_TR_FUNCTIONS(StoreNotice)

public:
    StoreNotice();
    ~StoreNotice();
    StoreNotice(const StoreNotice&) = delete;
    StoreNotice& operator=(const StoreNotice&) = delete;

    // Says what opening the store came to; nothing when the store opened as it was.
    void tell(const Ledgerline::StoreOpening& opening);
    // Shows the last message again, brought to the front (the user asked for the documents' window).
    void showAgain();

    // The message (its text, then its details); empty before anything was told.
    static QString text(const Ledgerline::StoreOpening& opening);
    static QString details(const Ledgerline::StoreOpening& opening);

    // The alert, once made.
    QMessageBox* alert() const { return alert_.get(); }

private:
    std::unique_ptr<QMessageBox> alert_;
};

} // namespace Watchpanel
