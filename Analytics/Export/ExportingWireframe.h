#pragma once

#include "Analytics/Export/ExportEventSource.h"
#include "Analytics/Export/Exporter.h"
#include "Analytics/State/ModuleStore.h"
#include "Platform/Workspace/FileViewer/FileViewer.h"

#include <memory>

namespace Analytics {

// Connects the export button to a window's store; a written file is shown in the file manager.
// Main thread only.
class ExportingWireframe {
public:
    ExportingWireframe(Exporter exporter, FileViewer& fileViewer)
        : exporter_(std::move(exporter)), fileViewer_(fileViewer) {}

    void connect(ModuleStore& store, ExportEventSource& view);
    const Exporter& exporter() const { return exporter_; }

private:
    Exporter exporter_;
    FileViewer& fileViewer_;
    StoreSubscription subscription_;
};

} // namespace Analytics
