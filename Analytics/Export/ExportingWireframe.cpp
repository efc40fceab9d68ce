#include "Analytics/Export/ExportingWireframe.h"

namespace Analytics {

void ExportingWireframe::connect(ModuleStore& store, ExportEventSource& view) {
    view.setDidSelectExportURL([this, &view](const QString& path) {
        const auto result = exporter_.exportTo(path);
        if (std::holds_alternative<Exporter::Written>(result)) {
            // A file manager that fails afterwards: the window says where the file went, if it is still
            // there to say it.
            const std::weak_ptr<bool> alive = alive_;
            if (!fileViewer_.revealFile(path, [alive, &view, path] {
                    if (!alive.expired()) {
                        view.displayExportedFile(path);
                    }
                })) {
                view.displayExportedFile(path);
            }
        } else if (const auto* failed = std::get_if<Exporter::Failed>(&result)) {
            view.displayExportFailure(path, failed->reason);
        }
    });
    subscription_ = store.subscribe<std::optional<RangedAppScores>>(
        [](const ModuleState& s) { return s.rangedAppScores; },
        [this, &view](const std::optional<RangedAppScores>& s) {
            exporter_.receive(s);
            view.setExportAvailable(exporter_.hasScores());
        });
}

} // namespace Analytics
