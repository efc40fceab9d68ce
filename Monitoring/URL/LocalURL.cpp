#include "LocalURL.h"

#include "Monitoring/URL/FilePath.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <cstdlib>
#include <sys/stat.h>

namespace Monitoring {

namespace {

FileReference referenceOrStop(const QUrl& url) {
    if (!url.isLocalFile()) {
        programStop(QStringLiteral("LocalURL needs a file URL"));
    }
    auto reference = safeFileReferenceURL(url);
    if (!reference) {
        programStop(QStringLiteral("LocalURL could not make a file reference: nothing exists at the path"));
    }
    return *reference;
}

} // namespace

LocalURL::LocalURL(const QUrl& url) : reference_(referenceOrStop(url)) {}

LocalURL::LocalURL(const QString& absolutePath) : LocalURL(FilePath::url(absolutePath)) {}

LocalURL::LocalURL(FileReference reference) : reference_(std::move(reference)) {}

std::optional<LocalURL> LocalURL::fromURL(const QUrl& url) {
    auto reference = safeFileReferenceURL(url);
    if (!reference) {
        return std::nullopt;
    }
    return LocalURL(std::move(*reference));
}

std::optional<LocalURL> LocalURL::fromPath(const QString& absolutePath) {
    return fromURL(FilePath::url(absolutePath));
}

QUrl LocalURL::URL() const {
    return FilePath::url(reference_.path);
}

QUrl LocalURL::filePathURL() const {
    auto url = safeFilePathURL();
    if (!url) {
        programStop(QStringLiteral("LocalURL: the referenced file can no longer be located"));
    }
    return *url;
}

std::optional<QUrl> LocalURL::safeFilePathURL() const {
    const auto current = path();
    if (!current) {
        return std::nullopt;
    }
    return FilePath::url(*current);
}

std::optional<QString> LocalURL::path() const {
    if (!FileIdentity::ofPath(reference_.path)) {
        return std::nullopt;
    }
    return reference_.path;
}

std::optional<QString> LocalURL::pathExtension() const {
    const auto name = fileName();
    if (!name) {
        return std::nullopt;
    }
    const auto dot = name->lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        return QString();
    }
    return name->mid(dot + 1);
}

std::optional<QString> LocalURL::fileName() const {
    const auto current = path();
    if (!current) {
        return std::nullopt;
    }
    if (*current == QStringLiteral("/")) {
        return *current;
    }
    return current->mid(current->lastIndexOf(QLatin1Char('/')) + 1);
}

std::optional<QString> LocalURL::parentPath() const {
    const auto current = path();
    if (!current) {
        return std::nullopt;
    }
    const auto slash = current->lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QString() : current->left(slash);
}

LocalURL LocalURL::canonical() const {
    char* resolved = ::realpath(FilePath::encode(reference_.path).constData(), nullptr);
    if (resolved == nullptr) {
        return *this;
    }
    const QString path = FilePath::decode(QByteArray(resolved));
    std::free(resolved);
    if (path == reference_.path) {
        return *this;
    }
    auto canonicalURL = fromPath(path);
    return canonicalURL ? *canonicalURL : *this;
}

QString LocalURL::debugDescription() const {
    const auto url = safeFilePathURL();
    return url ? url->toString() : QStringLiteral("(not a file path)");
}

bool LocalURL::operator==(const LocalURL& other) const {
    return reference_.identity.sameFileAs(other.reference_.identity);
}

FileExistence fileExistsAtURL(const LocalURL& url) {
    const auto path = url.path();
    if (!path) {
        return {};
    }
    struct stat info {};
    if (::stat(FilePath::encode(*path).constData(), &info) != 0) {
        return {};
    }
    return {true, S_ISDIR(info.st_mode)};
}

} // namespace Monitoring
