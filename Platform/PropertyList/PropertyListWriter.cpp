#include "Platform/PropertyList/PropertyListWriter.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <cstring>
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
            for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
                map.insert(it.key(), it.value());
            }
            return encodeMap(map, depth);
        }
        case QMetaType::QVariantList:
            return encodeList(value.toList(), depth);
        case QMetaType::QStringList: {
            QVariantList list;
            for (const QString& s : value.toStringList()) {
                list.append(s);
            }
            return encodeList(list, depth);
        }
        case QMetaType::QString:
            indent(depth);
            out_.append("<string>");
            appendText(value.toString());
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
            encodeSigned(value.toLongLong(), depth);
            return true;
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            encodeUnsigned(value.toULongLong(), depth);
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
            appendText(it.key());
            out_.append("</key>\n");
            if (!encode(it.value(), depth + 1)) {
                return false;
            }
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
            if (!encode(element, depth + 1)) {
                return false;
            }
        }
        indent(depth);
        out_.append("</array>\n");
        return true;
    }

    void encodeUnsigned(quint64 value, int depth) { encodeInteger(value, false, depth); }
    void encodeSigned(qint64 value, int depth) {
        encodeInteger(value < 0 ? 0 - quint64(value) : quint64(value), value < 0, depth);
    }

    // Written in one piece: day records hold hundreds of thousands of integers.
    void encodeInteger(quint64 magnitude, bool negative, int depth) {
        char buffer[96];
        char* p = buffer;
        for (int i = 0; i < depth && i < 16; ++i) {
            *p++ = '\t';
        }
        memcpy(p, "<integer>", 9);
        p += 9;
        if (negative) {
            *p++ = '-';
        }
        p = std::to_chars(p, buffer + 64, magnitude).ptr;
        memcpy(p, "</integer>\n", 11);
        p += 11;
        if (depth > 16) {
            out_.append(depth - 16, '\t');
        }
        out_.append(buffer, p - buffer);
    }

    void encodeReal(double value, int depth) {
        indent(depth);
        out_.append("<real>");
        if (std::isnan(value)) {
            out_.append("nan");
        } else if (std::isinf(value)) {
            out_.append(value > 0 ? "inf" : "-inf");
        } else {
            out_.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
        }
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

public:
    void appendText(const QString& text) {
        const QByteArray utf8 = PropertyListWriter::droppingForbiddenXmlCharacters(text).toUtf8();
        qsizetype run = 0;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const char* escaped = nullptr;
            switch (utf8[i]) {
            case '&':
                escaped = "&amp;";
                break;
            case '<':
                escaped = "&lt;";
                break;
            case '>':
                escaped = "&gt;";
                break;
            default:
                continue;
            }
            out_.append(utf8.constData() + run, i - run);
            out_.append(escaped);
            run = i + 1;
        }
        out_.append(utf8.constData() + run, utf8.size() - run);
    }

private:
    QByteArray& out_;
    QString error_;
};

const QByteArray documentHeader("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                "<plist version=\"1.0\">\n");
const QByteArray documentFooter("</plist>\n");

} // namespace

QByteArray PropertyListWriter::header() {
    return documentHeader;
}

QByteArray PropertyListWriter::footer() {
    return documentFooter;
}

bool PropertyListWriter::appendValue(QByteArray& out, const QVariant& value, int depth, QString* error) {
    Encoder encoder(out);
    if (encoder.encode(value, depth)) {
        return true;
    }
    if (error) {
        *error = encoder.error();
    }
    return false;
}

void PropertyListWriter::appendKey(QByteArray& out, const QString& key, int depth) {
    out.append(depth, '\t');
    out.append("<key>");
    Encoder(out).appendText(key);
    out.append("</key>\n");
}

std::optional<QByteArray> PropertyListWriter::toXml(const QVariant& value, QString* error) {
    QByteArray out;
    out.reserve(4096);
    out.append(documentHeader);
    if (!appendValue(out, value, 0, error)) {
        return std::nullopt;
    }
    out.append(documentFooter);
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
    if (clean) {
        return text;
    }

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
        if (c.isSurrogate()) {
            continue;
        }
        if (isAllowedXmlCharacter(c.unicode())) {
            result.append(c);
        }
    }
    return result;
}
