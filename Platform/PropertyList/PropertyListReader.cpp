#include "Platform/PropertyList/PropertyListReader.h"

#include <QDateTime>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>

namespace {

class Decoder {
public:
    explicit Decoder(const QByteArray& document) : xml_(document) {}

    std::optional<QVariant> decodeDocument() {
        if (!nextStartElement())
            return fail(QStringLiteral("no root element"));
        std::optional<QVariant> value;
        if (xml_.name() == u"plist") {
            if (!nextStartElement())
                return fail(QStringLiteral("an empty plist element"));
            value = decodeValue(1);
            if (!value)
                return std::nullopt;
            if (nextStartElement())
                return fail(QStringLiteral("more than one value in the plist element"));
        } else {
            value = decodeValue(0);
            if (!value)
                return std::nullopt;
        }
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement())
                return fail(QStringLiteral("content after the root element"));
        }
        if (xml_.hasError())
            return fail(xml_.errorString());
        return value;
    }

    QString error() const { return error_; }

private:
    // Advances to the next start element inside the current one; false at the current element's end.
    bool nextStartElement() {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::DTD:
                if (!xml_.entityDeclarations().isEmpty() || !xml_.notationDeclarations().isEmpty() ||
                    xml_.text().contains(u'[')) {
                    error_ = QStringLiteral("document type declarations with an internal subset are refused");
                    xml_.raiseError(error_);
                    return false;
                }
                break;
            case QXmlStreamReader::Characters:
                if (!xml_.isWhitespace()) {
                    error_ = QStringLiteral("unexpected text between elements");
                    xml_.raiseError(error_);
                    return false;
                }
                break;
            default:
                break;
            }
        }
        return false;
    }

    std::nullopt_t fail(const QString& reason) {
        if (error_.isEmpty())
            error_ = xml_.hasError() ? xml_.errorString() : reason;
        return std::nullopt;
    }

    std::optional<QString> leafText() {
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError())
            return std::nullopt;
        return text;
    }

    std::optional<QVariant> decodeValue(int depth) {
        if (depth > PropertyListReader::maximumDepth)
            return fail(QStringLiteral("values nested too deeply"));
        const auto name = xml_.name();
        if (name == u"dict")
            return decodeDict(depth);
        if (name == u"array")
            return decodeArray(depth);
        if (name == u"string") {
            auto text = leafText();
            if (!text)
                return fail(QString());
            return QVariant(*text);
        }
        if (name == u"integer")
            return decodeInteger();
        if (name == u"real")
            return decodeReal();
        if (name == u"true" || name == u"false") {
            const bool value = name == u"true";
            auto text = leafText();
            if (!text || !text->trimmed().isEmpty())
                return fail(QStringLiteral("a boolean with content"));
            return QVariant(value);
        }
        if (name == u"date")
            return decodeDate();
        if (name == u"data")
            return decodeData();
        return fail(QStringLiteral("unknown element <%1>").arg(name.toString()));
    }

    std::optional<QVariant> decodeDict(int depth) {
        QVariantMap map;
        while (nextStartElement()) {
            if (xml_.name() != u"key")
                return fail(QStringLiteral("a dictionary value without a key"));
            auto key = leafText();
            if (!key)
                return fail(QString());
            if (!nextStartElement())
                return fail(QStringLiteral("a dictionary key without a value"));
            auto value = decodeValue(depth + 1);
            if (!value)
                return std::nullopt;
            map.insert(*key, *value);
        }
        if (xml_.hasError())
            return fail(QString());
        return QVariant(map);
    }

    std::optional<QVariant> decodeArray(int depth) {
        QVariantList list;
        while (nextStartElement()) {
            auto value = decodeValue(depth + 1);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        if (xml_.hasError())
            return fail(QString());
        return QVariant(list);
    }

    std::optional<QVariant> decodeInteger() {
        auto text = leafText();
        if (!text)
            return fail(QString());
        QString digits = text->trimmed();
        bool negative = false;
        if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
            negative = digits.startsWith(u'-');
            digits.remove(0, 1);
        }
        int base = 10;
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            base = 16;
            digits.remove(0, 2);
        }
        bool ok = !digits.isEmpty() && digits.at(0).isLetterOrNumber();
        const qulonglong magnitude = ok ? digits.toULongLong(&ok, base) : 0;
        if (!ok)
            return fail(QStringLiteral("an integer that is not a 64-bit number"));
        if (!negative)
            return QVariant(quint64{magnitude});
        constexpr qulonglong limit = qulonglong{1} << 63;
        if (magnitude > limit)
            return fail(QStringLiteral("an integer below the 64-bit range"));
        if (magnitude == 0)
            return QVariant(quint64{0});
        return QVariant(qint64(0 - magnitude));
    }

    std::optional<QVariant> decodeReal() {
        auto text = leafText();
        if (!text)
            return fail(QString());
        const QString value = text->trimmed().toLower();
        if (value == u"nan")
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        if (value == u"inf" || value == u"+inf" || value == u"infinity")
            return QVariant(std::numeric_limits<double>::infinity());
        if (value == u"-inf" || value == u"-infinity")
            return QVariant(-std::numeric_limits<double>::infinity());
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return fail(QStringLiteral("a real that is not a number"));
        return QVariant(number);
    }

    std::optional<QVariant> decodeDate() {
        auto text = leafText();
        if (!text)
            return fail(QString());
        QDateTime date = QDateTime::fromString(text->trimmed(), Qt::ISODate);
        if (!date.isValid())
            return fail(QStringLiteral("a date that is not an ISO 8601 time"));
        if (date.timeSpec() == Qt::LocalTime)
            date.setTimeZone(QTimeZone::utc());
        return QVariant(date.toUTC());
    }

    std::optional<QVariant> decodeData() {
        auto text = leafText();
        if (!text)
            return fail(QString());
        QByteArray encoded = text->toLatin1();
        encoded.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return fail(QStringLiteral("data that is not base64"));
        return QVariant(decoded.decoded);
    }

    QXmlStreamReader xml_;
    QString error_;
};

} // namespace

std::optional<QVariant> PropertyListReader::fromXml(const QByteArray& document, QString* error) {
    Decoder decoder(document);
    auto value = decoder.decodeDocument();
    if (!value && error)
        *error = decoder.error().isEmpty() ? QStringLiteral("not a property list") : decoder.error();
    return value;
}
