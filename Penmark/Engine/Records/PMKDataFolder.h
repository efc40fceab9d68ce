#pragma once

#include "Platform/IconFile/FileError.h"

#include <QStandardPaths>
#include <QString>

inline const QString PMKDirectoryLocationDomain = QStringLiteral("DirectoryLocationDomain");

// The folder that holds the engine's records: the user's data folder with the program's name appended
// ($XDG_DATA_HOME/Penmark). Created with mode 0700 whenever a path in it is worked out.
// Main thread only.
class PMKDataFolder {
public:
    static QString executableName() { return QStringLiteral("Penmark"); }

    // The standard location with the component appended, created with its missing parents; empty with
    // an error when the location is unknown or the folder cannot be made.
    static QString findOrCreateDirectory(QStandardPaths::StandardLocation location, const QString& component,
                                         FileError* error = nullptr);
    // The records folder, or an empty string (logged, and the reason in reason) when it cannot be found or
    // made, or is not fit to hold records (another account's folder, or a link to one).
    static QString applicationSupportDirectory(QString* reason = nullptr);
};
