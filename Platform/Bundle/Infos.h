#pragma once

#include "Platform/Bundle/InfoPlistKey.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// A copy of a program's information list, or nothing when the program has none. Tests make one from a
// dictionary of their own. A value; any thread.
struct Infos {
    std::optional<QVariantMap> dictionary;

    // The entry as text; nothing when there is no dictionary, no such entry, or the entry is not text
    // (a number is never turned into text).
    std::optional<QString> string(const InfoPlistKey& key) const;
};
