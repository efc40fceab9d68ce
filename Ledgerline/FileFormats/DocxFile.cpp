#include "Ledgerline/FileFormats/DocxFile.h"

#include "Ledgerline/FileFormats/CaptureDocxTextContents.h"
#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/DocxError.h"
#include "Ledgerline/FileFormats/ZipFile.h"
#include "Shared/WordCount/WordCountStream.h"

#include <climits>
#include <expat.h>
#include <memory>
#include <string>
#include <string_view>

namespace Ledgerline {

const QString DocxFile::mainPartName = QStringLiteral("word/document.xml");

namespace {

// Expat joins a namespace's URI and an element's local name with this character.
constexpr XML_Char namespaceSeparator = '\x01';

// WordprocessingML (transitional and strict) and markup compatibility, whatever prefix a document
// binds them to, the default namespace included.
constexpr std::string_view wordNamespaces[] = {"http://schemas.openxmlformats.org/wordprocessingml/2006/main",
                                               "http://purl.oclc.org/ooxml/wordprocessingml/main"};
constexpr std::string_view compatibilityNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// The element's name with the prefix the capture knows its namespace by ("w:t", "mc:Fallback"); an
// element of any other namespace, or of none, keeps its local name after "?:".
std::string canonicalName(std::string_view name) {
    const auto separator = name.find(namespaceSeparator);
    if (separator == std::string_view::npos) {
        return "?:" + std::string(name);
    }
    const std::string_view uri = name.substr(0, separator);
    const std::string_view local = name.substr(separator + 1);
    for (const auto word : wordNamespaces) {
        if (uri == word) {
            return "w:" + std::string(local);
        }
    }
    if (uri == compatibilityNamespace) {
        return "mc:" + std::string(local);
    }
    return "?:" + std::string(local);
}

// The line the parser is at: Expat 2.9 counts it in 64 bits and deprecates the older call.
auto currentLine(XML_Parser parser) {
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 9)
    return XML_GetCurrentLineNumber64(parser);
#else
    return XML_GetCurrentLineNumber(parser);
#endif
}

struct ParseState {
    XML_Parser parser = nullptr;
    CaptureDocxTextContents capture;
    bool declaresDocumentType = false;
    int depth = 0;
    bool nestedTooDeep = false;
};

// Stops at the first element deeper than the limit, before the parser holds any more open elements.
void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char**) {
    auto* state = static_cast<ParseState*>(data);
    if (++state->depth > DocumentLimits::wordElementDepth) {
        state->nestedTooDeep = true;
        XML_StopParser(state->parser, XML_FALSE);
        return;
    }
    state->capture.startElement(canonicalName(name));
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
    auto* state = static_cast<ParseState*>(data);
    --state->depth;
    state->capture.endElement(canonicalName(name));
}

void XMLCALL onCharacters(void* data, const XML_Char* text, int length) {
    static_cast<ParseState*>(data)->capture.characters(
        std::string_view(text, static_cast<std::size_t>(length)));
}

// A document type may declare entities; none is accepted, so no expansion can grow without bound.
void XMLCALL onDocumentType(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* state = static_cast<ParseState*>(data);
    state->declaresDocumentType = true;
    XML_StopParser(state->parser, XML_FALSE);
}

void XMLCALL onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                 const XML_Char*, const XML_Char*, const XML_Char*) {
    auto* state = static_cast<ParseState*>(data);
    state->declaresDocumentType = true;
    XML_StopParser(state->parser, XML_FALSE);
}

} // namespace

namespace {

// Runs the parser over the main part as it arrives, piece by piece.
class MainPartParser {
public:
    MainPartParser() : parser_(XML_ParserCreateNS(nullptr, namespaceSeparator), &XML_ParserFree) {
        if (!parser_) {
            throw DocxError::parsingDocxXMLFailed(QStringLiteral("no parser"));
        }
        // Elements are told by their namespace, not by the prefix a document happens to use.
        state_.parser = parser_.get();
        XML_SetUserData(parser_.get(), &state_);
        XML_SetElementHandler(parser_.get(), onStart, onEnd);
        XML_SetCharacterDataHandler(parser_.get(), onCharacters);
        XML_SetStartDoctypeDeclHandler(parser_.get(), onDocumentType);
        XML_SetEntityDeclHandler(parser_.get(), onEntityDeclaration);
        XML_SetParamEntityParsing(parser_.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    }

    void reserve(std::size_t bytes) { state_.capture.reserve(bytes); }

    void parse(std::string_view piece, bool last) {
        while (piece.size() > static_cast<std::size_t>(INT_MAX) / 2) {
            parse(piece.substr(0, INT_MAX / 2), false);
            piece.remove_prefix(INT_MAX / 2);
        }
        XML_Status status = XML_Parse(parser_.get(), piece.data(), static_cast<int>(piece.size()),
                                      last ? XML_TRUE : XML_FALSE);
        if (state_.declaresDocumentType) {
            throw DocxError::parsingDocxXMLFailed(
                QStringLiteral("a document type declaration is not accepted"));
        }
        if (state_.nestedTooDeep) {
            throw DocxError::parsingDocxXMLFailed(
                QStringLiteral("its elements are nested more than %1 deep")
                    .arg(DocumentLimits::wordElementDepth),
                QStringLiteral("This Word document is nested too deeply to count."));
        }
        if (status != XML_STATUS_OK) {
            throw DocxError::parsingDocxXMLFailed(
                QStringLiteral("line %1: %2")
                    .arg(currentLine(parser_.get()))
                    .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser_.get())))));
        }
        if (state_.capture.exceededLimit()) {
            throw DocxError::parsingDocxXMLFailed(
                QStringLiteral("the text is larger than the limit"),
                QStringLiteral("This Word document holds more text than Penmark counts."));
        }
    }

    std::string takeText() { return state_.capture.takeContents(); }

    // Hands the text gathered so far to the word count and drops it, so the text held stays small
    // however long the document is.
    void countGatheredText() {
        std::string& text = state_.capture.mutableContents();
        words_.append(text);
        text.clear();
    }

    std::uint64_t finishCount() {
        countGatheredText();
        return words_.finish();
    }

private:
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_;
    ParseState state_;
    Shared::WordCountStream words_;
};

} // namespace

std::string DocxFile::text() const {
    ZipFile zipFile(zipFilePath_);
    MainPartParser parser;
    bool first = true;
    zipFile.readFileInZip(mainPartName, [&](std::string_view piece) {
        if (first) {
            // The text is never longer than the markup it comes from.
            parser.reserve(piece.size() * 2);
            first = false;
        }
        parser.parse(piece, false);
    });
    zipFile.close();
    parser.parse({}, true);
    return parser.takeText();
}

std::uint64_t DocxFile::wordCount() const {
    ZipFile zipFile(zipFilePath_);
    MainPartParser parser;
    zipFile.readFileInZip(mainPartName, [&](std::string_view piece) {
        parser.parse(piece, false);
        parser.countGatheredText();
    });
    zipFile.close();
    parser.parse({}, true);
    return parser.finishCount();
}

std::string DocxFile::textOfMainPart(std::string_view xml) {
    MainPartParser parser;
    parser.parse(xml, true);
    return parser.takeText();
}

} // namespace Ledgerline
