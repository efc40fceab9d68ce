#include "Penmark/Shell/DayData/PMKApplicationAppDataTranslator.h"

PMKApplicationAppDataTranslator::PMKApplicationAppDataTranslator(
    std::shared_ptr<PMKApplicationFactory> applicationFactory)
    : applicationFactory_(std::move(applicationFactory)) {}

PMKAppData PMKApplicationAppDataTranslator::appDataFromApplication(const PMKApplication& application) {
    return PMKAppData(application.name(), application.identifier(),
                      application.icon() ? application.icon()->image() : IconImage());
}

PMKApplicationRef PMKApplicationAppDataTranslator::applicationFromAppData(const PMKAppData& appData) const {
    return applicationFactory_->createApplication(appData.name(), appData.identifier(),
                                                  applicationIconFromAppData(appData));
}

std::shared_ptr<PMKApplicationIcon>
PMKApplicationAppDataTranslator::applicationIconFromAppData(const PMKAppData& appData) {
    return PMKApplicationIcon::applicationIcon(appData.icon(), appData.identifier());
}
