#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

// A property-list document whose top level is a dictionary, kept as its encoded entries.
//
// Changing a few entries re-encodes only those and copies the bytes of all others, so a merge into a
// large file costs little more than writing it. The bytes are exactly those PropertyListWriter::toXml
// gives for the whole dictionary.
// Any thread; one instance is used by one thread at a time.
class PropertyListDictionaryDocument {
public:
    // Nothing (and the reason in error) when a value is not a property-list value.
    static std::optional<PropertyListDictionaryDocument> encode(const QVariantMap& dictionary,
                                                                QString* error = nullptr);

    // The document held by bytes in exactly the layout this class writes (as PropertyListWriter does),
    // after checking every value; nothing for any other bytes, which then need a full read.
    static std::optional<PropertyListDictionaryDocument> adopt(const QByteArray& bytes);

    // The value of one entry, decoded; nothing when the key has no entry.
    std::optional<QVariant> value(const QString& key) const;

    // Adds or replaces the given entries and removes the given keys, in one pass. On failure the
    // document is unchanged. When given, changed is set to false if a single entry was replaced by the
    // very same bytes it already had, and to true otherwise.
    [[nodiscard]] bool apply(const QVariantMap& entries, const QStringList& removedKeys = {},
                             QString* error = nullptr, bool* changed = nullptr);

    bool contains(const QString& key) const;
    qsizetype count() const { return qsizetype(entries_.size()); }

    // The document in pieces (header, entries, footer), ready to be written one after the other.
    QList<QByteArrayView> parts() const;
    QByteArray bytes() const;

private:
    struct Entry {
        QString key;
        qsizetype begin = 0;
        qsizetype length = 0;
        qsizetype valueOffset = 0; // from begin
    };

    const Entry* find(const QString& key) const;
    [[nodiscard]] bool replaceOne(const QString& key, const QVariant& value, QString* error, bool* changed);

    QByteArray body_; // the encoded entries, one after the other
    std::vector<Entry> entries_;
};
