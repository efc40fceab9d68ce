#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// Writes property-list values as XML property lists in the layout Apple's tools write (tabs, sorted
// dictionary keys, the standard document type line).
//
// Accepted values: QVariantMap and QVariantHash (dictionaries), QVariantList and QStringList (arrays),
// QString, QByteArray (data), bool, signed and unsigned integers up to 64 bits, double and float, and
// QDateTime (written in UTC, whole seconds). Characters that XML 1.0 forbids are dropped from strings
// and keys. Any other value makes the whole write fail.
// Any thread; one instance is used by one thread at a time.
class PropertyListWriter {
public:
    // The XML document for the value, or nothing (and the reason in error) when the value holds
    // something that is not a property-list type.
    static std::optional<QByteArray> toXml(const QVariant& value, QString* error = nullptr);

    // The pieces of a document, for writers that assemble one from parts: the text before and after the
    // root value, a value indented by depth tabs, and a dictionary key.
    static QByteArray header();
    static QByteArray footer();
    static bool appendValue(QByteArray& out, const QVariant& value, int depth, QString* error = nullptr);
    static void appendKey(QByteArray& out, const QString& key, int depth);

    // The text without the characters XML 1.0 cannot hold (most control characters, U+FFFE, U+FFFF and
    // unpaired surrogates).
    static QString droppingForbiddenXmlCharacters(const QString& text);
};
