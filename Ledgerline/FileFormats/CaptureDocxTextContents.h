#pragma once

#include "Ledgerline/FileFormats/Text.h"
#include "Ledgerline/LedgerlineExport.h"

#include <string>
#include <string_view>

namespace Ledgerline {

// Gathers the text of a Word document's main part from parser events (element names with the prefix
// "w:" for WordprocessingML and "mc:" for markup compatibility, whatever prefix the document used). Only
// "w:t" text counts; deleted text ("w:delText") and field instructions are other elements and so are left
// out. A paragraph's start and end, a tab ("w:tab") and a break ("w:br", "w:cr") separate words. The legacy
// copy of alternate content ("mc:Fallback") repeats text boxes and is skipped whole. Any thread; one instance
// is used by one thread at a time.
class LEDGERLINE_EXPORT CaptureDocxTextContents {
public:
    CaptureDocxTextContents() = default;

    void startElement(std::string_view name);
    void endElement(std::string_view name);
    void characters(std::string_view text);

    bool isCapturing() const { return isCapturing_ && skippedDepth_ == 0; }
    const std::string& contents() const { return documentContent_.text(); }
    std::string takeContents() { return documentContent_.takeText(); }
    std::string& mutableContents() { return documentContent_.buffer(); }
    // True once more text was gathered than DocumentLimits::extractedTextBytes.
    bool exceededLimit() const { return exceededLimit_; }
    void reserve(std::size_t bytes) { documentContent_.reserve(bytes); }

private:
    void separate(char separator);

    Text documentContent_;
    bool isCapturing_ = false;
    int skippedDepth_ = 0;
    bool exceededLimit_ = false;
};

} // namespace Ledgerline
