#include "Platform/PropertyList/PropertyListWriter.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace {

bool isAllowedXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

class Encoder {
public:
    explicit Encoder(QByteArray& out) : out_(out) {}

    bool encode(const QVariant& value, int depth) {
        switch (value.typeId()) {
        case QMetaType::QVariantMap:
            return encodeMap(value.toMap(), depth);
        case QMetaType::QVariantHash: {
            const QVariantHash hash = value.toHash();
            QVariantMap map;
            for (auto it = hash.cbegin(); it != hash.cend(); ++it)
                map.insert(it.key(), it.value());
            return encodeMap(map, depth);
        }
        case QMetaType::QVariantList:
            return encodeList(value.toList(), depth);
        case QMetaType::QStringList: {
            QVariantList list;
            for (const QString& s : value.toStringList())
                list.append(s);
            return encodeList(list, depth);
        }
        case QMetaType::QString:
            indent(depth);
            out_.append("<string>");
            appendEscaped(value.toString());
            out_.append("</string>\n");
            return true;
        case QMetaType::QByteArray:
            encodeData(value.toByteArray(), depth);
            return true;
        case QMetaType::Bool:
            indent(depth);
            out_.append(value.toBool() ? "<true/>\n" : "<false/>\n");
            return true;
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
            encodeInteger(QByteArray::number(value.toLongLong()), depth);
            return true;
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            encodeInteger(QByteArray::number(value.toULongLong()), depth);
            return true;
        case QMetaType::Double:
        case QMetaType::Float:
            encodeReal(value.toDouble(), depth);
            return true;
        case QMetaType::QDateTime: {
            const QDateTime date = value.toDateTime();
            if (!date.isValid()) {
                error_ = QStringLiteral("an invalid date is not a property-list value");
                return false;
            }
            indent(depth);
            out_.append("<date>");
            out_.append(date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1());
            out_.append("</date>\n");
            return true;
        }
        default:
            error_ =
                QStringLiteral("a value of type %1 is not a property-list value")
                    .arg(QString::fromLatin1(value.metaType().name() ? value.metaType().name() : "none"));
            return false;
        }
    }

    QString error() const { return error_; }

private:
    bool encodeMap(const QVariantMap& map, int depth) {
        indent(depth);
        if (map.isEmpty()) {
            out_.append("<dict/>\n");
            return true;
        }
        out_.append("<dict>\n");
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            indent(depth + 1);
            out_.append("<key>");
            appendEscaped(it.key());
            out_.append("</key>\n");
            if (!encode(it.value(), depth + 1))
                return false;
        }
        indent(depth);
        out_.append("</dict>\n");
        return true;
    }

    bool encodeList(const QVariantList& list, int depth) {
        indent(depth);
        if (list.isEmpty()) {
            out_.append("<array/>\n");
            return true;
        }
        out_.append("<array>\n");
        for (const QVariant& element : list) {
            if (!encode(element, depth + 1))
                return false;
        }
        indent(depth);
        out_.append("</array>\n");
        return true;
    }

    void encodeInteger(const QByteArray& digits, int depth) {
        indent(depth);
        out_.append("<integer>");
        out_.append(digits);
        out_.append("</integer>\n");
    }

    void encodeReal(double value, int depth) {
        indent(depth);
        out_.append("<real>");
        if (std::isnan(value))
            out_.append("nan");
        else if (std::isinf(value))
            out_.append(value > 0 ? "inf" : "-inf");
        else
            out_.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
        out_.append("</real>\n");
    }

    void encodeData(const QByteArray& data, int depth) {
        indent(depth);
        out_.append("<data>\n");
        const QByteArray encoded = data.toBase64();
        constexpr qsizetype lineLength = 68;
        for (qsizetype i = 0; i < encoded.size(); i += lineLength) {
            indent(depth);
            out_.append(encoded.mid(i, lineLength));
            out_.append('\n');
        }
        indent(depth);
        out_.append("</data>\n");
    }

    void indent(int depth) { out_.append(depth, '\t'); }

    void appendEscaped(const QString& text) {
        const QByteArray utf8 = PropertyListWriter::droppingForbiddenXmlCharacters(text).toUtf8();
        for (char c : utf8) {
            switch (c) {
            case '&':
                out_.append("&amp;");
                break;
            case '<':
                out_.append("&lt;");
                break;
            case '>':
                out_.append("&gt;");
                break;
            default:
                out_.append(c);
            }
        }
    }

    QByteArray& out_;
    QString error_;
};

} // namespace

std::optional<QByteArray> PropertyListWriter::toXml(const QVariant& value, QString* error) {
    QByteArray out;
    out.reserve(4096);
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n");
    Encoder encoder(out);
    if (!encoder.encode(value, 0)) {
        if (error)
            *error = encoder.error();
        return std::nullopt;
    }
    out.append("</plist>\n");
    return out;
}

QString PropertyListWriter::droppingForbiddenXmlCharacters(const QString& text) {
    bool clean = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 ? !(u == 0x9 || u == 0xA || u == 0xD) : (u >= 0xD800 || u == 0)) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;

    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result.append(c);
            result.append(text.at(i + 1));
            ++i;
            continue;
        }
        if (c.isSurrogate())
            continue;
        if (isAllowedXmlCharacter(c.unicode()))
            result.append(c);
    }
    return result;
}
