#pragma once

#include <QString>

// Folders that hold a person's records: created with their missing parents, each new one with mode 0700.
// Any thread; one instance is used by one thread at a time.
class PrivateDirectory {
public:
    // True when an absolute folder exists at the path afterwards; folders that already exist keep their mode.
    static bool ensure(const QString& path, QString* error = nullptr);
};
