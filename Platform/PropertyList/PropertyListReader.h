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
// Any thread; one instance is used by one thread at a time.
class PropertyListReader {
public:
    static constexpr int maximumDepth = 128;

    // The value of the document, or nothing (and the reason in error) when it is not a property list.
    static std::optional<QVariant> fromXml(const QByteArray& document, QString* error = nullptr);

    // The two readers behind fromXml, each on its own, for the tests and the fuzzer that compare them. The
    // quick one takes only the plain layout that writers produce and answers nothing for anything else; the
    // general one takes every property list. Whatever the quick one reads, the general one reads the same.
    static std::optional<QVariant> quickFromXml(const QByteArray& document);
    static std::optional<QVariant> generalFromXml(const QByteArray& document, QString* error = nullptr);

    // Pieces of a document in the plain layout, for callers that index a large dictionary themselves.
    // Each works at a byte offset and answers nothing for anything the quick reader does not take.
    // The value (after optional white space) at the offset; end receives the offset just past it.
    static std::optional<QVariant> valueAt(const QByteArray& document, qsizetype offset,
                                           qsizetype* end = nullptr);
    // Checks the value at the offset without building it; answers the offset just past it.
    static std::optional<qsizetype> skipValueAt(const QByteArray& document, qsizetype offset);
    // The dictionary key element "<key>...</key>" at the offset; end receives the offset just past it.
    static std::optional<QString> keyAt(const QByteArray& document, qsizetype offset,
                                        qsizetype* end = nullptr);
};
