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
class PropertyListDictionaryDocument {
public:
    // Nothing (and the reason in error) when a value is not a property-list value.
    static std::optional<PropertyListDictionaryDocument> encode(const QVariantMap& dictionary,
                                                                QString* error = nullptr);

    // Adds or replaces the given entries and removes the given keys, in one pass. On failure the
    // document is unchanged.
    bool apply(const QVariantMap& entries, const QStringList& removedKeys = {}, QString* error = nullptr);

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
    };

    QByteArray body_; // the encoded entries, one after the other
    std::vector<Entry> entries_;
};
