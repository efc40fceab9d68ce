#pragma once

#include <QString>

// Where a running Penmark listens for a second start: a socket in a folder of ours (mode 0700) in the
// user's runtime folder, or, without a usable one, in the temporary folder. One socket per data folder,
// as one Penmark runs per data folder. Any thread.
class PMKHandoverFolder {
public:
    struct Places {
        // $XDG_RUNTIME_DIR; may be empty.
        QString runtimeFolder;
        QString tempFolder;

        // The places of this process's environment.
        static Places current();
    };

    // The socket's path for the data folder, its folder made (0700) when missing and checked to be a real
    // folder of this account that no other account can use. Empty when no place can be used, with the
    // reasons in failure.
    static QString socketPath(const Places& places, const QString& dataFolder, QString* failure = nullptr);

    // Our folder in a place: "penmark" in the runtime folder, "penmark-<uid>" in the temporary one.
    static QString runtimeFolderOfOurs(const QString& runtimeFolder);
    static QString tempFolderOfOurs(const QString& tempFolder);
};
