#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <memory>

namespace Ledgerline {

class AlertPanel;

// Tells the user that a picked file is monitored already; when it was picked through a symbolic link (or
// by a path that leads elsewhere), also the real path it is monitored under. Main thread only.
class LEDGERLINE_EXPORT FileExistsAlert {
public:
    FileExistsAlert(QString name, std::shared_ptr<AlertPanel> alertPanel, QString monitoredPath = {});
    virtual ~FileExistsAlert();

    const QString& name() const { return name_; }
    // Modal; the answer does not matter.
    virtual void showAlert();

private:
    QString name_;
    QString monitoredPath_;
    std::shared_ptr<AlertPanel> alertPanel_;
};

} // namespace Ledgerline
