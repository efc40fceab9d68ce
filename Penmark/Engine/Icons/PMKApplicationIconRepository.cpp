#include "Penmark/Engine/Icons/PMKApplicationIconRepository.h"

#include <spdlog/spdlog.h>

PMKApplicationIconRepository::PMKApplicationIconRepository(
    std::unique_ptr<PMKApplicationIconImageLoader> iconImageLoader,
    std::shared_ptr<PMKMissingIconLog> missingIconLog)
    : iconImageLoader_(std::move(iconImageLoader)),
      missingIconFallback_(PMKApplicationIcon::missingIconPlaceholder()),
      missingIconLog_(missingIconLog ? std::move(missingIconLog) : std::make_shared<PMKMissingIconLog>()) {}

std::shared_ptr<PMKApplicationIconRepository> PMKApplicationIconRepository::repositoryWithImageLoader(
    std::unique_ptr<PMKApplicationIconImageLoader> iconImageLoader,
    std::shared_ptr<PMKMissingIconLog> missingIconLog) {
    return std::make_shared<PMKApplicationIconRepository>(std::move(iconImageLoader),
                                                          std::move(missingIconLog));
}

std::shared_ptr<PMKApplicationIcon>
PMKApplicationIconRepository::applicationIconFor(const QString& identifier) const {
    if (identifier.isNull()) {
        return nullptr;
    }
    std::optional<IconImage> image;
    FileError error;
    if (iconImageLoader_) {
        image = iconImageLoader_->loadImageNamed(identifier, &error);
    } else {
        error.description = QStringLiteral("no icon folder");
    }
    if (!image) {
        missingIconLog_->iconMissing(identifier, error.description);
    }
    return reconstituteApplicationIcon(image, identifier);
}

std::shared_ptr<PMKApplicationIcon>
PMKApplicationIconRepository::reconstituteApplicationIcon(const std::optional<IconImage>& image,
                                                          const QString& identifier) const {
    if (!image) {
        return missingIconFallback_;
    }
    return PMKApplicationIcon::applicationIcon(*image, identifier);
}

bool PMKApplicationIconRepository::saveApplicationIcons(const PMKApplicationIcons* icons) const {
    if (!icons) {
        return false;
    }
    bool success = true;
    icons->enumerateObjectsUsingBlock([&](const PMKApplicationIcons::Icon& icon, bool& stop) {
        // A placeholder stands for a file that is not there; writing it would only hide that.
        if (icon->isPlaceholder() || icon->image().isNull()) {
            return;
        }
        // An identifier refused as a file name is skipped: it says nothing about the other icons.
        if (PMKApplicationIconImageLoader::fileNameFor(icon->identifier()).isEmpty()) {
            spdlog::error("icon not stored for: {}\nerror: not a file name inside the icon folder",
                          icon->identifier().toStdString());
            success = false;
            return;
        }
        FileError error;
        if (!iconImageLoader_ || !iconImageLoader_->storeImage(icon->image(), icon->identifier(), &error)) {
            spdlog::error("icon not stored for: {}\nerror: {}", icon->identifier().toStdString(),
                          error.description.toStdString());
            success = false;
            stop = true;
        }
    });
    return success;
}

bool PMKApplicationIconRepository::removeApplicationIconFor(const QString& identifier) const {
    if (identifier.isNull()) {
        return false;
    }
    FileError error;
    const bool removed = iconImageLoader_ && iconImageLoader_->deleteImageNamed(identifier, &error);
    if (!removed) {
        spdlog::error("icon not deleted for: {}\nerror: {}", identifier.toStdString(),
                      error.description.toStdString());
    }
    return removed;
}
