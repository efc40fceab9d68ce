#pragma once

#include "Platform/IconFile/IconImage.h"

#include <QString>
#include <memory>

// An application's icon image with the application's identifier. Icons are equal when their
// identifiers are; images play no part.
// Shared: held by the applications that show it, by icon sets and (the placeholder) by the icon repository.
// Main thread only.
class PMKApplicationIcon {
public:
    PMKApplicationIcon(IconImage image, QString identifier);

    static std::shared_ptr<PMKApplicationIcon> applicationIcon(IconImage image, QString identifier);
    // The stand-in for an icon that could not be loaded: a blank image of 1 x 1 points with the
    // identifier "missing". It is never stored as a file.
    static std::shared_ptr<PMKApplicationIcon> missingIconPlaceholder();

    const QString& identifier() const { return identifier_; }
    const IconImage& image() const { return image_; }
    bool isPlaceholder() const { return placeholder_; }

    bool isEqualToApplicationIcon(const PMKApplicationIcon& other) const {
        return identifier_ == other.identifier_;
    }
    bool operator==(const PMKApplicationIcon& other) const { return isEqualToApplicationIcon(other); }

private:
    IconImage image_;
    QString identifier_;
    bool placeholder_ = false;
};

inline const QString PMKMissingIconIdentifier = QStringLiteral("missing");
