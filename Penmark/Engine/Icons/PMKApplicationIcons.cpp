#include "Penmark/Engine/Icons/PMKApplicationIcons.h"

#include <algorithm>

void PMKApplicationIcons::addApplicationIcon(const Icon& icon) {
    if (!icon) {
        return;
    }
    const bool present =
        std::any_of(icons_.begin(), icons_.end(), [&](const Icon& existing) { return *existing == *icon; });
    if (!present) {
        icons_.push_back(icon);
    }
}

void PMKApplicationIcons::enumerateObjectsUsingBlock(
    const std::function<void(const Icon&, bool& stop)>& block) const {
    const std::vector<Icon> snapshot = icons_;
    bool stop = false;
    for (const Icon& icon : snapshot) {
        block(icon, stop);
        if (stop) {
            break;
        }
    }
}
