#pragma once

// Prose for the benchmarks' documents: words of a small vocabulary, fifteen to a line, in an order the
// seed shifts, so that the documents of a corpus differ. Header only, for the benchmarks.

#include <QByteArray>
#include <iterator>

namespace BenchSupport {

// The i-th word of the prose with that seed, with the space or line break after it.
inline void appendProseWord(QByteArray& text, int i, int seed) {
    static const char* vocabulary[] = {"the",  "draft", "of",    "a",   "chapter", "grows", "slowly,",
                                       "word", "by",    "word;", "and", "then",    "it",    "stops."};
    text += vocabulary[(i * 7 + seed) % std::size(vocabulary)];
    text += (i % 15 == 14) ? '\n' : ' ';
}

// About `bytes` bytes of prose (to the end of the word that reaches them).
inline QByteArray proseOfSize(qsizetype bytes, int seed) {
    QByteArray text;
    text.reserve(bytes + 16);
    for (int i = 0; text.size() < bytes; ++i) {
        appendProseWord(text, i, seed);
    }
    return text;
}

// Prose of `words` words.
inline QByteArray proseOfWords(int words, int seed) {
    QByteArray text;
    for (int i = 0; i < words; ++i) {
        appendProseWord(text, i, seed);
    }
    return text;
}

} // namespace BenchSupport
