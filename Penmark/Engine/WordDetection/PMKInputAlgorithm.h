#pragma once

#include "Penmark/Engine/WordDetection/PMKHandlesCountingEvents.h"

// Tells finished words from a stream of typed characters and clicks. It keeps only whether a word is
// being typed, never the characters themselves.
// Main thread only.
class PMKInputAlgorithm {
public:
    PMKInputAlgorithm() = default;

    bool isTypingWord() const { return typingWord_; }
    bool didNotBeginTypingWord() const { return !typingWord_; }

    // The delegate is not owned; it must outlive the algorithm or be cleared first.
    PMKHandlesCountingEvents* delegate() const { return delegate_; }
    void setDelegate(PMKHandlesCountingEvents* delegate) { delegate_ = delegate; }

    // A delimiter ends the word being typed; any other character marks that a word is being typed.
    void countCharacter(char16_t character);
    // Whitespace (Unicode White_Space) and newlines end a word.
    static bool characterIsWordDelimiter(char16_t character);
    // Counts the word being typed, if any, and clears the typing mark.
    void delimitWord();
    void countWord();

private:
    bool typingWord_ = false;
    PMKHandlesCountingEvents* delegate_ = nullptr;
};
