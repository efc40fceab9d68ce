#pragma once

#include "Penmark/Engine/Applications/PMKApplicationId.h"
#include "Penmark/Engine/Counting/PMKAssemblesDictionaryRepresentation.h"
#include "Penmark/Engine/Icons/PMKApplicationIcon.h"

#include <functional>
#include <memory>

// An application as the engine knows it: display name, identifier and icon. Immutable. Two
// applications are equal when their identifiers are; name and icon play no part.
// Shared: held by application sets, scores, records and caches, and by the callers they hand it to.
// Main thread only.
class PMKApplication : public PMKAssemblesDictionaryRepresentation {
public:
    // Not available: an application needs its name, identifier and icon.
    PMKApplication() = delete;
    PMKApplication(QString name, PMKApplicationId applicationId, std::shared_ptr<PMKApplicationIcon> icon);

    static std::shared_ptr<PMKApplication> application(QString name, PMKApplicationId applicationId,
                                                       std::shared_ptr<PMKApplicationIcon> icon);

    const QString& name() const { return name_; }
    const PMKApplicationId& applicationId() const { return applicationId_; }
    const QString& identifier() const { return applicationId_.identifier(); }
    const std::shared_ptr<PMKApplicationIcon>& icon() const { return icon_; }

    bool isEqualToApplication(const PMKApplication& other) const {
        return applicationId_ == other.applicationId_;
    }
    bool operator==(const PMKApplication& other) const { return isEqualToApplication(other); }
    // The hash of the identifier plus 1337.
    std::size_t hash() const { return std::hash<PMKApplicationId>{}(applicationId_) + 1337; }

    // A new application with the same name, identifier and icon.
    std::shared_ptr<PMKApplication> copy() const;

    // { "id": identifier, "name": name }
    QVariant dictionaryRepresentation() const override;
    QString description() const;
    QString debugDescription() const { return description(); }

private:
    QString name_;
    PMKApplicationId applicationId_;
    std::shared_ptr<PMKApplicationIcon> icon_;
};

using PMKApplicationRef = std::shared_ptr<PMKApplication>;

template <> struct std::hash<PMKApplication> {
    std::size_t operator()(const PMKApplication& application) const noexcept { return application.hash(); }
};

namespace PMKApplicationKey {
inline const QString identifier = QStringLiteral("id");
inline const QString name = QStringLiteral("name");
} // namespace PMKApplicationKey
