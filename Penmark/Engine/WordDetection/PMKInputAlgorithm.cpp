#include "PMKInputAlgorithm.h"

#include <QChar>

namespace {

bool isNewline(char16_t character) {
    return (character >= u'\u000A' && character <= u'\u000D') || character == u'\u0085' ||
           character == u'\u2028' || character == u'\u2029';
}

} // namespace

void PMKInputAlgorithm::countCharacter(char16_t character) {
    if (characterIsWordDelimiter(character)) {
        delimitWord();
    } else {
        typingWord_ = true;
    }
}

bool PMKInputAlgorithm::characterIsWordDelimiter(char16_t character) {
    return QChar(character).isSpace() || isNewline(character);
}

void PMKInputAlgorithm::delimitWord() {
    if (didNotBeginTypingWord()) {
        return;
    }
    countWord();
    typingWord_ = false;
}

void PMKInputAlgorithm::countWord() {
    if (delegate_ != nullptr) {
        delegate_->tallyWord(*this);
    }
}
