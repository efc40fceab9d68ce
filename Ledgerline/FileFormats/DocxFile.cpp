#include "Ledgerline/FileFormats/DocxFile.h"

#include "Ledgerline/FileFormats/CaptureDocxTextContents.h"
#include "Ledgerline/FileFormats/DocxError.h"
#include "Ledgerline/FileFormats/FileInZipFile.h"

#include <climits>
#include <expat.h>
#include <memory>

namespace Ledgerline {

const QString DocxFile::mainPartName = QStringLiteral("word/document.xml");

namespace {

struct ParseState {
    XML_Parser parser = nullptr;
    CaptureDocxTextContents capture;
    bool declaresDocumentType = false;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char**) {
    static_cast<ParseState*>(data)->capture.startElement(name);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
    static_cast<ParseState*>(data)->capture.endElement(name);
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

std::string DocxFile::text() const {
    FileInZipFile entry(mainPartName, zipFilePath_);
    return textOfMainPart(*entry.data());
}

std::string DocxFile::textOfMainPart(std::string_view xml) {
    if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
        throw DocxError::parsingDocxXMLFailed(QStringLiteral("the part is too large"));
    }
    // Namespace processing stays off: element names arrive as written, with their prefix.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                        &XML_ParserFree);
    if (!parser) {
        throw DocxError::parsingDocxXMLFailed(QStringLiteral("no parser"));
    }
    ParseState state;
    state.parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onCharacters);
    XML_SetStartDoctypeDeclHandler(parser.get(), onDocumentType);
    XML_SetEntityDeclHandler(parser.get(), onEntityDeclaration);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_Status status = XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    if (state.declaresDocumentType) {
        throw DocxError::parsingDocxXMLFailed(QStringLiteral("a document type declaration is not accepted"));
    }
    if (status != XML_STATUS_OK) {
        throw DocxError::parsingDocxXMLFailed(
            QStringLiteral("line %1: %2")
                .arg(XML_GetCurrentLineNumber(parser.get()))
                .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get())))));
    }
    if (state.capture.exceededLimit()) {
        throw DocxError::parsingDocxXMLFailed(QStringLiteral("the text is larger than the limit"));
    }
    return state.capture.takeContents();
}

} // namespace Ledgerline
