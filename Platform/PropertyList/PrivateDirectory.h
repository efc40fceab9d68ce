#pragma once

#include <QString>

// Folders that hold a person's records: created with their missing parents, each new one with mode 0700.
// The folder itself must be ours: one that belongs to another account (or a link to one, or a link of
// another account) is refused, since that account could read, remove or plant records; one of ours that
// others may enter is made private (0700), with a log line.
// Any thread; one instance is used by one thread at a time.
class PrivateDirectory {
public:
    // True when an absolute folder of ours exists at the path afterwards.
    static bool ensure(const QString& path, QString* error = nullptr);

private:
    static bool checkExisting(const QString& path, QString* error);
};
