#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <memory>

namespace Ledgerline {

class AlertPanel;

// Asks what to do with the data of a monitored file that has disappeared. Main thread only.
class LEDGERLINE_EXPORT FileMissingAlert {
public:
    enum class Action { deleteData, archive };

    FileMissingAlert(QString path, std::shared_ptr<AlertPanel> alertPanel);
    virtual ~FileMissingAlert();

    const QString& path() const { return path_; }
    // Modal. "Delete existing data" gives deleteData; any other answer gives archive.
    virtual Action showAlert();

private:
    QString path_;
    std::shared_ptr<AlertPanel> alertPanel_;
};

} // namespace Ledgerline
