#pragma once

#include "Penmark/Engine/Icons/PMKApplicationIcon.h"

#include <functional>
#include <memory>
#include <vector>

// A set of application icons; an icon whose identifier is already present is not added again.
// Main thread only.
class PMKApplicationIcons {
public:
    using Icon = std::shared_ptr<PMKApplicationIcon>;

    PMKApplicationIcons() = default;
    explicit PMKApplicationIcons(std::size_t capacity) { icons_.reserve(capacity); }
    static std::unique_ptr<PMKApplicationIcons> applicationIcons() {
        return std::make_unique<PMKApplicationIcons>();
    }

    void addApplicationIcon(const Icon& icon);
    // Calls the block for each icon until it sets stop.
    void enumerateObjectsUsingBlock(const std::function<void(const Icon&, bool& stop)>& block) const;
    std::vector<Icon> toSet() const { return icons_; }
    std::size_t count() const { return icons_.size(); }

private:
    std::vector<Icon> icons_;
};
