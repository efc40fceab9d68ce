#pragma once

#include "Penmark/Engine/Applications/PMKApplicationFactory.h"
#include "Penmark/Shell/DayData/PMKAppData.h"

#include <memory>

// Turns the engine's applications into the views' application data and back. The application factory
// is held as the engine hands it out (std::shared_ptr); the translator is its only holder in the tray.
// Main thread only.
class PMKApplicationAppDataTranslator {
public:
    explicit PMKApplicationAppDataTranslator(std::shared_ptr<PMKApplicationFactory> applicationFactory);

    const std::shared_ptr<PMKApplicationFactory>& applicationFactory() const { return applicationFactory_; }

    static PMKAppData appDataFromApplication(const PMKApplication& application);
    PMKApplicationRef applicationFromAppData(const PMKAppData& appData) const;
    static std::shared_ptr<PMKApplicationIcon> applicationIconFromAppData(const PMKAppData& appData);

private:
    std::shared_ptr<PMKApplicationFactory> applicationFactory_;
};
