#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// Where each entry of a property-list dictionary document in the plain layout stands, found without
// decoding any value, so that a reader of a large file decodes only the entries it asks for.
//
// The plain layout is the one PropertyListWriter writes: every entry of the top-level dictionary begins
// a line with one tab and "<key>", and no value can hold that text (a string's '<' is written "&lt;").
// The scan checks the document's first and last lines, the keys and their order, and the indentation of
// each value's lines (so that no entry hides in another); the entry's own bytes are checked when it is
// decoded (decodeEntry), and a document in any other layout has no index.
// Any thread; one instance is used by one thread at a time.
class PropertyListDictionaryIndex {
public:
    struct Entry {
        QString key;
        qint64 begin = 0;  // in the document: the tab before "<key>"
        qint64 length = 0; // to the line break after the value, included
        bool emptyArray = false;
    };

    // Nothing for a document that is not a dictionary in the plain layout.
    static std::optional<PropertyListDictionaryIndex> scan(QByteArrayView document);

    // By key, in key order.
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const QString& key) const;
    // After the document's end was rewritten from entry.begin on with this entry as its last one: drops
    // the entries that stood from there on and adds it.
    void replaceEnd(const Entry& entry);

    // The value of an entry from its bytes (begin to begin + length); nothing when they are not the
    // entry of that key in the plain layout.
    static std::optional<QVariant> decodeEntry(const QByteArray& entryBytes, const QString& key);

private:
    std::vector<Entry> entries_;
};
