#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

// Makes a stored day of the per-application records into the words of each application that day, by the
// record factory's rules: the day is a list of elements, each a dictionary with a text identifier and 24
// counts, each a whole number from 0 up; an element that is not is left out, and its words are the sum
// of its counts.
//
// A day is decoded straight from its entry's bytes when they are in the plain layout the program writes
// (each element exactly an identifier and 24 counts in digits), without building the property-list
// values: ten years of a hundred applications are some 900,000 elements. Bytes in any other form get no
// answer from fromEntry, and the caller decodes the entry as a property list and hands it to fromValue,
// which reads every form; both give the same counts for any entry fromEntry reads.
// Identifiers met before are shared, not kept again for every day.
// Any thread; one instance is used by one thread at a time.
class PMKDayCountsDecoder {
public:
    // (identifier, words) of each element a record is made of, in stored order.
    using DayCounts = std::vector<std::pair<QString, quint64>>;

    // The counts of the day from the whole entry ("\t<key>KEY</key>\n", the value, "\n"); nothing when the
    // bytes are not the entry of that key in the plain layout described above.
    std::optional<DayCounts> fromEntry(QByteArrayView entry, const QString& key);
    // The counts of the day from its decoded value.
    DayCounts fromValue(const QVariant& stored);

private:
    // The identifier of the text between <string> and </string>, decoded once for each text met.
    std::optional<QString> identifier(QByteArrayView raw);
    QString shared(const QString& identifier);

    QHash<QByteArray, QString> identifierOfText_;
    QSet<QString> identifiers_;
};
