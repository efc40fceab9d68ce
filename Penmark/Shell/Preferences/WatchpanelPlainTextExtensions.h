#pragma once

#include "Penmark/Shell/Preferences/PlainTextExtensionsModule.h"

// The plain-text extensions of file monitoring through its module's entry points; the module must have
// been bootstrapped first. Main thread only.
class WatchpanelPlainTextExtensions final : public PlainTextExtensionsModule {
public:
    QStringList currentPlainTextFileExtensions() override;
    QStringList reservedFileExtensions() override;
    void updateSupportedPlainTextFileExtensions(const QStringList& extensions,
                                                RequiredExtensionsHandler requiredExtensionsHandler) override;
};
