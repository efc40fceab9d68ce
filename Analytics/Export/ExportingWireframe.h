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
    // Gone with the wireframe (and the view it was connected to): a late answer of the file manager
    // then shows nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Analytics
