#include "Platform/Bundle/Infos.h"

std::optional<QString> Infos::string(const InfoPlistKey& key) const {
    if (!dictionary) {
        return std::nullopt;
    }
    const auto found = dictionary->constFind(key.rawValue);
    if (found == dictionary->cend() || found->typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return found->toString();
}
