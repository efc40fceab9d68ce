#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <memory>

namespace Ledgerline {

class AlertPanel;

// Tells the user that a picked file is monitored already, and the path it is monitored under: the path
// picked, or another one: through a symbolic link (or a path that leads elsewhere), or by another name of
// the same file (a hard link, a new name since it was added). Main thread only.
class LEDGERLINE_EXPORT FileExistsAlert {
public:
    enum class OtherPath { none, symbolicLink, otherName };

    FileExistsAlert(QString name, std::shared_ptr<AlertPanel> alertPanel, QString monitoredPath = {},
                    OtherPath otherPath = OtherPath::symbolicLink);
    virtual ~FileExistsAlert();

    const QString& name() const { return name_; }
    // Modal; the answer does not matter.
    virtual void showAlert();

private:
    QString name_;
    QString monitoredPath_;
    OtherPath otherPath_;
    std::shared_ptr<AlertPanel> alertPanel_;
};

} // namespace Ledgerline
