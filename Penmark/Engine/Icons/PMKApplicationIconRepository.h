#pragma once

#include "Penmark/Engine/Icons/PMKApplicationIconImageLoader.h"
#include "Penmark/Engine/Icons/PMKApplicationIcons.h"
#include "Penmark/Engine/Icons/PMKMissingIconLog.h"

#include <memory>

// The stored icons of watched applications, one icon file per application identifier.
// Shared: held by the application factories that rebuild stored applications with it and by whoever
// made it.
// Main thread only.
class PMKApplicationIconRepository {
public:
    // Without a loader, no icon can be loaded or stored. An icon that cannot be loaded is logged through
    // the missing-icon log, shared by the repositories of a run; without one, through a log of its own.
    explicit PMKApplicationIconRepository(
        std::unique_ptr<PMKApplicationIconImageLoader> iconImageLoader = nullptr,
        std::shared_ptr<PMKMissingIconLog> missingIconLog = nullptr);
    static std::shared_ptr<PMKApplicationIconRepository>
    repositoryWithImageLoader(std::unique_ptr<PMKApplicationIconImageLoader> iconImageLoader,
                              std::shared_ptr<PMKMissingIconLog> missingIconLog = nullptr);

    const PMKApplicationIconImageLoader* iconImageLoader() const { return iconImageLoader_.get(); }
    const std::shared_ptr<PMKApplicationIcon>& missingIconFallback() const { return missingIconFallback_; }

    // The stored icon for the identifier, or the placeholder (identifier "missing") when it cannot be
    // loaded; nullptr for a null identifier.
    std::shared_ptr<PMKApplicationIcon> applicationIconFor(const QString& identifier) const;
    std::shared_ptr<PMKApplicationIcon> reconstituteApplicationIcon(const std::optional<IconImage>& image,
                                                                    const QString& identifier) const;

    // Writes every icon under its identifier, replacing older files, and stops at the first failed write;
    // an identifier refused as a file name is logged and skipped. True when every icon was written.
    // Placeholders and icons without an image are not written.
    [[nodiscard]] bool saveApplicationIcons(const PMKApplicationIcons* icons) const;
    // Deletes the identifier's icon file; a file that does not exist counts as deleted.
    [[nodiscard]] bool removeApplicationIconFor(const QString& identifier) const;

private:
    std::unique_ptr<PMKApplicationIconImageLoader> iconImageLoader_;
    std::shared_ptr<PMKApplicationIcon> missingIconFallback_;
    std::shared_ptr<PMKMissingIconLog> missingIconLog_;
};
