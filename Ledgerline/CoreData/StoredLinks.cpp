#include "Ledgerline/CoreData/StoredLinks.h"

#include "Monitoring/Entities/CoreDataFile.h"
#include "Monitoring/Entities/Statement.h"
#include "Monitoring/Entities/StoreConnection.h"
#include "Monitoring/URL/BookmarkData.h"
#include "Monitoring/URL/FilePath.h"

#include <cstdlib>

namespace Ledgerline {

using namespace Monitoring;

namespace {

// Whether the path resolves to another one: a link in it, or "." and ".." that a stored path never has.
bool leadsThroughALink(const QString& path) {
    const QByteArray encoded = FilePath::encode(path);
    char* resolved = ::realpath(encoded.constData(), nullptr);
    if (resolved == nullptr) {
        return false;
    }
    const bool differs = encoded != resolved;
    std::free(resolved);
    return differs;
}

QString select(const QString& what, const QString& where) {
    const auto& entity = CoreDataFile::entityDescription();
    return QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 ORDER BY id").arg(what, entity.table, where);
}

QString bookmarkColumn() {
    return QLatin1Char('"') +
           CoreDataFile::entityDescription().requireAttribute(QStringLiteral("bookmarkData")).column +
           QLatin1Char('"');
}

} // namespace

std::vector<QByteArray> StoredLinks::bookmarks(const StoreConnection& connection) {
    Statement added(connection.handle(),
                    select(QStringLiteral("id, ") + bookmarkColumn(), QStringLiteral("id > ?")));
    added.bind(1, qlonglong(lookedUpTo_));
    while (added.step()) {
        const std::int64_t row = added.integer(0);
        lookedUpTo_ = std::max(lookedUpTo_, row);
        const auto path = BookmarkData::recordedPath(added.bytes(1));
        if (path && leadsThroughALink(*path)) {
            rows_.push_back(row);
        }
    }
    std::vector<QByteArray> bookmarks;
    std::vector<std::int64_t> stillStored;
    for (const std::int64_t row : rows_) {
        Statement stored(connection.handle(), select(bookmarkColumn(), QStringLiteral("id = ?")));
        stored.bind(1, qlonglong(row));
        if (stored.step()) {
            bookmarks.push_back(stored.bytes(0));
            stillStored.push_back(row);
        }
    }
    rows_ = std::move(stillStored);
    return bookmarks;
}

} // namespace Ledgerline
