#pragma once

#include "Analytics/Values/AppID.h"

#include <QString>
#include <unordered_set>
#include <variant>

namespace Analytics {

// Why a repository could not answer. Any thread (a value).
struct RepositoryError {
    QString description;
};

template <class T> using RepositoryResult = std::variant<T, RepositoryError>;
using AppIDSet = std::unordered_set<AppID>;

} // namespace Analytics
