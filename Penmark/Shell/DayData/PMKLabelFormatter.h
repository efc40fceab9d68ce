#pragma once

#include <QCoreApplication>
#include <QString>

// Turns a number of words into a label: "1 word", "0 words", "2 words" (in the user's language where
// a translation exists). Any thread.
class PMKLabelFormatter {
    Q_DECLARE_TR_FUNCTIONS(PMKLabelFormatter)

public:
    static PMKLabelFormatter labelFormatter() { return {}; }
    QString pluralizeWordsFor(quint64 count) const;
};
