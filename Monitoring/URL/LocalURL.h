#pragma once

#include "Monitoring/MonitoringExport.h"
#include "Monitoring/URL/FileReference.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace Monitoring {

// The location of a monitored file, held as a file reference: the file's identity together with the path
// where it was found. Path, name and extension are read from the file system on every request and are
// absent once nothing is left at that path. Following a file that moved is the bookmark's job
// (URLResolver); an editor's atomic save, which puts a new file at the same path, keeps the location valid.
// Any thread (a value).
class MONITORING_EXPORT LocalURL {
public:
    // A file URL of an existing file; anything else is a programming fault and stops the program.
    explicit LocalURL(const QUrl& url);
    // The same from an absolute path.
    explicit LocalURL(const QString& absolutePath);

    // The same without stopping: none when the URL is no file URL or nothing exists there.
    static std::optional<LocalURL> fromURL(const QUrl& url);
    static std::optional<LocalURL> fromPath(const QString& absolutePath);
    // A reference whose identity was just read at its absolute path (FileIdentity::ofPath).
    static LocalURL fromReference(FileReference reference) { return LocalURL(std::move(reference)); }

    const FileReference& reference() const { return reference_; }
    // The reference as a URL: the file URL of the path where the file was found.
    QUrl URL() const;
    // The path recorded when the reference was made, whether or not a file is still there.
    const QString& recordedPath() const { return reference_.path; }

    // The path-form URL; stops the program when the file can no longer be located.
    QUrl filePathURL() const;
    // The path-form URL, or none when the file can no longer be located.
    std::optional<QUrl> safeFilePathURL() const;

    std::optional<QString> path() const;
    // The extension as written (no case change); empty when the name has none.
    std::optional<QString> pathExtension() const;
    std::optional<QString> fileName() const;
    // The parent folder's path; the empty text for a file in the root folder.
    std::optional<QString> parentPath() const;

    // The same file named by its canonical path (symbolic links and "." or ".." resolved), so that a file
    // reached through a link and through its real path is one location; the location itself when the path
    // cannot be resolved now.
    LocalURL canonical() const;

    QString debugDescription() const;

    // Equal when both name the same file.
    bool operator==(const LocalURL& other) const;

private:
    explicit LocalURL(FileReference reference);
    FileReference reference_;
};

struct FileExistence {
    bool exists = false;
    bool isDirectory = false;
    bool operator==(const FileExistence&) const = default;
};

// Whether something exists at the location's path and whether it is a folder; (false, false) without a path.
MONITORING_EXPORT FileExistence fileExistsAtURL(const LocalURL& url);

} // namespace Monitoring
