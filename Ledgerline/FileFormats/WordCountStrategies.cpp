#include "Ledgerline/FileFormats/WordCountStrategies.h"

#include "Ledgerline/FileFormats/DocumentWordCounts.h"
#include "Monitoring/URL/LocalURL.h"

namespace Ledgerline {

namespace {

// A location without a path reaches the counter as an empty path, which no file has: the counter then
// fails and reports as for any unreadable file.
QString currentPath(const Monitoring::LocalURL& url) {
    return url.path().value_or(QString());
}

} // namespace

const QStringList& TextFilePathExtensions() {
    static const QStringList extensions{QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("text"),
                                        QStringLiteral("mmd"), QStringLiteral("markdown")};
    return extensions;
}

const Monitoring::WordCountStrategy& txtFileWordCountStrategy() {
    static const Monitoring::WordCountStrategy strategy = [](const Monitoring::LocalURL& url) {
        return plainTextFileWordCount(currentPath(url));
    };
    return strategy;
}

const Monitoring::WordCountStrategy& rtfFileWordCountStrategy() {
    static const Monitoring::WordCountStrategy strategy = [](const Monitoring::LocalURL& url) {
        return richTextFileWordCount(currentPath(url));
    };
    return strategy;
}

const Monitoring::WordCountStrategy& docxFileWordCountStrategy() {
    static const Monitoring::WordCountStrategy strategy = [](const Monitoring::LocalURL& url) {
        return docxFileWordCount(currentPath(url));
    };
    return strategy;
}

} // namespace Ledgerline
