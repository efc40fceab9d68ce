#include "Penmark/Engine/Applications/PMKApplication.h"

#include <QVariantMap>

PMKApplication::PMKApplication(QString name, PMKApplicationId applicationId,
                               std::shared_ptr<PMKApplicationIcon> icon)
    : name_(std::move(name)), applicationId_(std::move(applicationId)), icon_(std::move(icon)) {}

std::shared_ptr<PMKApplication> PMKApplication::application(QString name, PMKApplicationId applicationId,
                                                            std::shared_ptr<PMKApplicationIcon> icon) {
    return std::make_shared<PMKApplication>(std::move(name), std::move(applicationId), std::move(icon));
}

std::shared_ptr<PMKApplication> PMKApplication::copy() const {
    return std::make_shared<PMKApplication>(name_, applicationId_, icon_);
}

QVariant PMKApplication::dictionaryRepresentation() const {
    return QVariantMap{{PMKApplicationKey::identifier, identifier()}, {PMKApplicationKey::name, name_}};
}

QString PMKApplication::description() const {
    return QStringLiteral("PMKApplication: %1 (%2)").arg(name_, identifier());
}
