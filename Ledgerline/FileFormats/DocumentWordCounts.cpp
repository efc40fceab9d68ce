#include "Ledgerline/FileFormats/DocumentWordCounts.h"

#include "Ledgerline/FileFormats/DocxError.h"
#include "Ledgerline/FileFormats/DocxFile.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/PlainTextFile.h"
#include "Ledgerline/FileFormats/RichTextFile.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "Shared/WordCount/WordCount.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

namespace {

const QString libraryName = QStringLiteral("Ledgerline");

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
        programmerError(QStringLiteral("Could not read txt file: ") + localizedDescriptionOf(error),
                        libraryName, QStringLiteral(__FILE__), __LINE__);
        return Monitoring::FileWordCountValue::undetermined();
    }
}

Monitoring::FileWordCountValue richTextFileWordCount(const QString& path) {
    try {
        return Monitoring::FileWordCountValue::value(Shared::wordCountUtf8(RichTextFile(path).text()));
    } catch (const std::exception&) {
        spdlog::warn("Could not read rtf/doc file");
        return Monitoring::FileWordCountValue::undetermined();
    }
}

Monitoring::FileWordCountValue docxFileWordCount(const QString& path) {
    try {
        return Monitoring::FileWordCountValue::value(DocxFile(path).wordCount());
    } catch (const std::exception& error) {
        programmerError(QStringLiteral("Could not read docx file: ") + localizedDescriptionOf(error),
                        libraryName, QStringLiteral(__FILE__), __LINE__);
        return Monitoring::FileWordCountValue::undetermined();
    }
}

} // namespace Ledgerline
