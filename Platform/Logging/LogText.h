#pragma once

#include <QString>
#include <string>
#include <string_view>

// Text for a log line taken from outside the program (a path, a document's name, a title): control
// characters are shown escaped ("\n", "\r", "\t", "\x1b", "\u2028"), so that one entry stays one line
// and cannot draw on a terminal. Every line of the program's log goes through escaped() as well.
// Any thread.
class LogText {
public:
    // The UTF-8 text with its control characters escaped; other bytes are kept as they are.
    static std::string escaped(std::string_view text);
    static std::string escaped(const QString& text);
};
