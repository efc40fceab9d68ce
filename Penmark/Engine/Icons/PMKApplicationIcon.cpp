#include "Penmark/Engine/Icons/PMKApplicationIcon.h"

PMKApplicationIcon::PMKApplicationIcon(IconImage image, QString identifier)
    : image_(std::move(image)), identifier_(std::move(identifier)) {}

std::shared_ptr<PMKApplicationIcon> PMKApplicationIcon::applicationIcon(IconImage image, QString identifier) {
    return std::make_shared<PMKApplicationIcon>(std::move(image), std::move(identifier));
}

std::shared_ptr<PMKApplicationIcon> PMKApplicationIcon::missingIconPlaceholder() {
    auto icon = applicationIcon(IconImage::blank(QSize(1, 1)), PMKMissingIconIdentifier);
    icon->placeholder_ = true;
    return icon;
}
