#include "Ledgerline/FileFormats/DocumentWordCounts.h"

#include "Ledgerline/FileFormats/DocxError.h"
#include "Ledgerline/FileFormats/DocxFile.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/PlainTextFile.h"
#include "Ledgerline/FileFormats/RichTextFile.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Shared/WordCount/WordCount.h"

namespace Ledgerline {

namespace {

QString localizedDescriptionOf(const std::exception& error) {
    if (const auto* formatError = dynamic_cast<const FileFormatError*>(&error)) {
        return formatError->localizedDescription();
    }
    if (const auto* applicationError = dynamic_cast<const ApplicationError*>(&error)) {
        return applicationError->description();
    }
    if (const auto* docxError = dynamic_cast<const DocxError*>(&error)) {
        return docxError->localizedDescription();
    }
    return QString::fromUtf8(error.what());
}

} // namespace

Monitoring::FileWordCountValue plainTextFileWordCount(const QString& path) {
    try {
        return Monitoring::FileWordCountValue::value(PlainTextFile(path).wordCount());
    } catch (const std::exception& error) {
        return Monitoring::FileWordCountValue::unreadable(localizedDescriptionOf(error));
    }
}

Monitoring::FileWordCountValue richTextFileWordCount(const QString& path) {
    try {
        return Monitoring::FileWordCountValue::value(Shared::wordCountUtf8(RichTextFile(path).text()));
    } catch (const std::exception& error) {
        return Monitoring::FileWordCountValue::unreadable(localizedDescriptionOf(error));
    }
}

Monitoring::FileWordCountValue docxFileWordCount(const QString& path) {
    try {
        return Monitoring::FileWordCountValue::value(DocxFile(path).wordCount());
    } catch (const std::exception& error) {
        return Monitoring::FileWordCountValue::unreadable(localizedDescriptionOf(error));
    }
}

} // namespace Ledgerline
