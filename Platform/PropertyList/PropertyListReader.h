#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// Reads XML property lists.
//
// Dictionaries become QVariantMap, arrays QVariantList, strings QString, integers quint64 (negative ones
// qint64), reals double, booleans bool, dates QDateTime in UTC and data QByteArray. Document type
// declarations that declare entities are refused and no external resource is ever loaded; nesting is
// limited so that a hostile file cannot exhaust the stack.
class PropertyListReader {
public:
    static constexpr int maximumDepth = 128;

    // The value of the document, or nothing (and the reason in error) when it is not a property list.
    static std::optional<QVariant> fromXml(const QByteArray& document, QString* error = nullptr);
};
