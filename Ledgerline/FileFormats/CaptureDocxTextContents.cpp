#include "Ledgerline/FileFormats/CaptureDocxTextContents.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"

namespace Ledgerline {

void CaptureDocxTextContents::startElement(std::string_view name) {
    if (skippedDepth_ > 0) {
        ++skippedDepth_;
        return;
    }
    if (name == "mc:Fallback") {
        skippedDepth_ = 1;
    } else if (name == "w:t") {
        isCapturing_ = true;
    } else if (name == "w:p" || name == "w:br" || name == "w:cr") {
        separate('\n');
    } else if (name == "w:tab") {
        separate('\t');
    }
}

void CaptureDocxTextContents::endElement(std::string_view name) {
    if (skippedDepth_ > 0) {
        --skippedDepth_;
        return;
    }
    if (name == "w:t") {
        isCapturing_ = false;
    } else if (name == "w:p") {
        separate('\n');
    }
}

void CaptureDocxTextContents::characters(std::string_view text) {
    if (!isCapturing() || exceededLimit_) {
        return;
    }
    if (documentContent_.size() + text.size() > DocumentLimits::extractedTextBytes) {
        exceededLimit_ = true;
        return;
    }
    documentContent_.appendString(text);
}

void CaptureDocxTextContents::separate(char separator) {
    if (!exceededLimit_ && documentContent_.size() < DocumentLimits::extractedTextBytes) {
        documentContent_.appendString(std::string_view(&separator, 1));
    }
}

} // namespace Ledgerline
