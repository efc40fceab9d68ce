#include "Ledgerline/FileFormats/DocumentWordCounts.h"

#include "Ledgerline/FileFormats/DocxError.h"
#include "Ledgerline/FileFormats/DocxFile.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/PlainTextFile.h"
#include "Ledgerline/FileFormats/RichTextFile.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Shared/WordCount/WordCount.h"

#include <new>

namespace Ledgerline {

namespace {

// The writer's sentence and the detail for the log.
Monitoring::FileWordCountValue unreadable(const std::exception& error) {
    if (const auto* formatError = dynamic_cast<const FileFormatError*>(&error)) {
        return Monitoring::FileWordCountValue::unreadable(formatError->localizedDescription(),
                                                          formatError->detail());
    }
    if (const auto* applicationError = dynamic_cast<const ApplicationError*>(&error)) {
        // The zip reader's one: a container without the main part.
        return Monitoring::FileWordCountValue::unreadable(
            QStringLiteral("This Word document is damaged: its main text is missing."),
            applicationError->description());
    }
    if (const auto* docxError = dynamic_cast<const DocxError*>(&error)) {
        return Monitoring::FileWordCountValue::unreadable(docxError->reason(),
                                                          docxError->localizedDescription());
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return Monitoring::FileWordCountValue::unreadable(
            QStringLiteral("This document is too large to count."), QString::fromUtf8(error.what()));
    }
    return Monitoring::FileWordCountValue::unreadable(QStringLiteral("Penmark can't read this document."),
                                                      QString::fromUtf8(error.what()));
}

} // namespace

Monitoring::FileWordCountValue plainTextFileWordCount(const QString& path) {
    try {
        return Monitoring::FileWordCountValue::value(PlainTextFile(path).wordCount());
    } catch (const std::exception& error) {
        return unreadable(error);
    }
}

Monitoring::FileWordCountValue richTextFileWordCount(const QString& path) {
    try {
        return Monitoring::FileWordCountValue::value(Shared::wordCountUtf8(RichTextFile(path).text()));
    } catch (const std::exception& error) {
        return unreadable(error);
    }
}

Monitoring::FileWordCountValue docxFileWordCount(const QString& path) {
    try {
        return Monitoring::FileWordCountValue::value(DocxFile(path).wordCount());
    } catch (const std::exception& error) {
        return unreadable(error);
    }
}

} // namespace Ledgerline
