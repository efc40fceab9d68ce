#include "Ledgerline/UseCases/UsageStatistics.h"

#include "Ledgerline/UseCases/PlainTextExtensions.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileStore.h"
#include "Monitoring/URL/BookmarkConverter.h"
#include "Monitoring/URL/BookmarkData.h"
#include "Monitoring/URL/FilePath.h"

#include <sys/stat.h>

namespace Ledgerline {

using namespace Monitoring;

namespace {

QString extensionOfName(const QString& name) {
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

// True when not even the folder the file was last found in exists: the volume is away, not the file.
bool folderUnreachable(const File& file) {
    const auto recorded = BookmarkData::recordedPath(file.bookmarkData());
    const QString path = recorded ? *recorded : file.lastKnownPath() + QLatin1Char('/') + file.name();
    const auto slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) {
        return false;
    }
    struct stat info {};
    return ::stat(FilePath::encode(path.left(slash)).constData(), &info) != 0;
}

} // namespace

UsageStatistics::UsageStatistics(FileStore& fileStore, const BookmarkConverter& bookmarkConverter)
    : fileStore_(fileStore), bookmarkConverter_(bookmarkConverter) {}

UsageStatistics::~UsageStatistics() = default;

QSet<QString> UsageStatistics::currentlyActiveFileExtensions() {
    QSet<QString> extensions;
    for (const auto& file : fileStore_.allFiles()) {
        QString extension;
        if (const auto handle = file->fileHandle(bookmarkConverter_)) {
            extension = handle->currentFileURL().pathExtension().value_or(QString());
        } else if (folderUnreachable(*file)) {
            extension = extensionOfName(file->name());
        }
        extension = extension.toLower();
        if (PlainTextExtensions::isAcceptable(extension)) {
            extensions.insert(extension);
        }
    }
    return extensions;
}

} // namespace Ledgerline
