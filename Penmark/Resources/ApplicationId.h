#pragma once

#include <QString>

// The program's one application id (reverse-DNS): the name of its desktop entry, its icon in the theme,
// its metainfo and its session-bus name. Any thread.
namespace ApplicationId {

inline constexpr char id[] = "org.penmark.Penmark";

inline QString applicationId() {
    return QString::fromLatin1(id);
}

} // namespace ApplicationId
