#pragma once

#include <QString>
#include <functional>

namespace Analytics {

// The export button and its outcome: the chosen file, whether there is anything to export, and a write
// that failed. Main thread only.
class ExportEventSource {
public:
    using DidSelectExportURL = std::function<void(const QString& path)>;
    virtual ~ExportEventSource() = default;
    virtual void setDidSelectExportURL(DidSelectExportURL handler) = 0;
    virtual void setExportAvailable(bool available) = 0;
    virtual void displayExportFailure(const QString& path, const QString& reason) = 0;
    // Says where a written file went, when no file manager could show it.
    virtual void displayExportedFile(const QString& path) = 0;
};

} // namespace Analytics
