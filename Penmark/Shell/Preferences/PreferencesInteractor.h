#pragma once

#include "Penmark/Shell/Preferences/MonitoringPreferencesDataSource.h"
#include "Penmark/Shell/Preferences/PlainTextExtensionsModule.h"
#include "Penmark/Shell/Preferences/PlainTextFileExtensionSettings.h"

#include <memory>

// Reads and changes the plain-text extensions of file monitoring. The extensions that monitoring keeps
// reach the settings' handler on the main thread, in a later turn of the event loop, while the settings
// still exist. The module outlives the interactor. Main thread only.
class PreferencesInteractor final : public MonitoringPreferencesDataSource {
public:
    PreferencesInteractor(PlainTextExtensionsModule& module,
                          std::shared_ptr<PlainTextFileExtensionSettings> plainTextFileExtensionSettings);

    QSet<QString> reservedFileExtensions() override;
    QSet<QString> plainTextFileExtensions() override;
    void setPlainTextFileExtensions(const QSet<QString>& extensions) override;

private:
    PlainTextExtensionsModule& module_;
    std::shared_ptr<PlainTextFileExtensionSettings> plainTextFileExtensionSettings_;
};
