#pragma once

#include <QString>
#include <optional>

// What tells one version of a file from another: device, inode, size and change times. A file replaced
// or changed by anyone gets a different identity.
// Any thread; one instance is used by one thread at a time.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long long changedNanoseconds = 0;

    // Nothing when no file is at the path.
    static std::optional<FileIdentity> of(const QString& path);
    // The identity of an open file; nothing when it cannot be asked.
    static std::optional<FileIdentity> ofOpenFile(int descriptor);

    bool operator==(const FileIdentity&) const = default;
};
