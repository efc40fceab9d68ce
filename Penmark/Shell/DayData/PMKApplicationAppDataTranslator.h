#pragma once

#include "Penmark/Engine/Applications/PMKApplicationFactory.h"
#include "Penmark/Shell/DayData/PMKAppData.h"

#include <memory>

// Turns the engine's applications into the views' application data and back. Main thread only.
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
