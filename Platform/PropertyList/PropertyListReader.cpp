#include "Platform/PropertyList/PropertyListReader.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QTimeZone>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// Leaf values, shared by both decoders. Each answers the value or nothing with the reason in error.

std::optional<QVariant> integerFrom(QStringView text, QString& error) {
    QString digits = text.trimmed().toString();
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
    if (!ok) {
        error = QStringLiteral("an integer that is not a 64-bit number");
        return std::nullopt;
    }
    if (!negative || magnitude == 0) {
        return QVariant(quint64{magnitude});
    }
    constexpr qulonglong limit = qulonglong{1} << 63;
    if (magnitude > limit) {
        error = QStringLiteral("an integer below the 64-bit range");
        return std::nullopt;
    }
    return QVariant(qint64(0 - magnitude));
}

std::optional<QVariant> realFrom(QStringView text, QString& error) {
    const QString value = text.trimmed().toString().toLower();
    if (value == u"nan") {
        return QVariant(std::numeric_limits<double>::quiet_NaN());
    }
    if (value == u"inf" || value == u"+inf" || value == u"infinity") {
        return QVariant(std::numeric_limits<double>::infinity());
    }
    if (value == u"-inf" || value == u"-infinity") {
        return QVariant(-std::numeric_limits<double>::infinity());
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) {
        error = QStringLiteral("a real that is not a number");
        return std::nullopt;
    }
    return QVariant(number);
}

std::optional<QVariant> dateFrom(QStringView text, QString& error) {
    QDateTime date = QDateTime::fromString(text.trimmed().toString(), Qt::ISODate);
    if (!date.isValid()) {
        error = QStringLiteral("a date that is not an ISO 8601 time");
        return std::nullopt;
    }
    if (date.timeSpec() == Qt::LocalTime) {
        date.setTimeZone(QTimeZone::utc());
    }
    return QVariant(date.toUTC());
}

std::optional<QVariant> dataFrom(QStringView text, QString& error) {
    QByteArray encoded = text.toLatin1();
    encoded.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        error = QStringLiteral("data that is not base64");
        return std::nullopt;
    }
    return QVariant(decoded.decoded);
}

// The standard document type of property lists (the older one names the maker's former name).
bool isPropertyListDocumentType(QStringView name, QStringView publicId, QStringView systemId) {
    return name == u"plist" &&
           (publicId == u"-//Apple//DTD PLIST 1.0//EN" ||
            publicId == u"-//Apple Computer//DTD PLIST 1.0//EN") &&
           systemId == u"http://www.apple.com/DTDs/PropertyList-1.0.dtd";
}

// Notes any entity the document uses but does not declare (possible behind an external document type):
// its text would be lost, so such a document is refused rather than read with holes.
class UndeclaredEntities : public QXmlStreamEntityResolver {
public:
    QString resolveUndeclaredEntity(const QString&) override {
        found = true;
        return {};
    }
    bool found = false;
};

// The general decoder over QXmlStreamReader: any well-formed document with no document type but the
// property-list one, and no entities but XML's own.
class Decoder {
public:
    explicit Decoder(const QByteArray& document) : xml_(document) { xml_.setEntityResolver(&entities_); }

    std::optional<QVariant> decodeDocument() {
        if (!nextStartElement()) {
            return fail(QStringLiteral("no root element"));
        }
        std::optional<QVariant> value;
        if (xml_.name() == u"plist") {
            if (!nextStartElement()) {
                return fail(QStringLiteral("an empty plist element"));
            }
            value = decodeValue(1);
            if (!value) {
                return std::nullopt;
            }
            if (nextStartElement()) {
                return fail(QStringLiteral("more than one value in the plist element"));
            }
        } else {
            value = decodeValue(0);
            if (!value) {
                return std::nullopt;
            }
        }
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement()) {
                return fail(QStringLiteral("content after the root element"));
            }
        }
        if (xml_.hasError()) {
            return fail(xml_.errorString());
        }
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
                if (!isPropertyListDocumentType(xml_.dtdName(), xml_.dtdPublicId(), xml_.dtdSystemId())) {
                    error_ = QStringLiteral("a document type other than the property-list one");
                    xml_.raiseError(error_);
                    return false;
                }
                break;
            case QXmlStreamReader::EntityReference:
                error_ = QStringLiteral("an entity that is not one of XML's own");
                xml_.raiseError(error_);
                return false;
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
        if (error_.isEmpty()) {
            error_ = xml_.hasError() ? xml_.errorString() : reason;
        }
        return std::nullopt;
    }

    std::optional<QString> leafText() {
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (!xml_.hasError() && entities_.found) {
            error_ = QStringLiteral("an entity that is not one of XML's own");
            xml_.raiseError(error_);
        }
        if (xml_.hasError()) {
            return std::nullopt;
        }
        return text;
    }

    std::optional<QVariant> leaf(std::optional<QVariant> (*convert)(QStringView, QString&)) {
        auto text = leafText();
        if (!text) {
            return fail(QString());
        }
        QString reason;
        auto value = convert(*text, reason);
        if (!value) {
            return fail(reason);
        }
        return value;
    }

    std::optional<QVariant> decodeValue(int depth) {
        if (depth > PropertyListReader::maximumDepth) {
            return fail(QStringLiteral("values nested too deeply"));
        }
        const auto name = xml_.name();
        if (name == u"dict") {
            return decodeDict(depth);
        }
        if (name == u"array") {
            return decodeArray(depth);
        }
        if (name == u"string") {
            auto text = leafText();
            if (!text) {
                return fail(QString());
            }
            return QVariant(*text);
        }
        if (name == u"integer") {
            return leaf(integerFrom);
        }
        if (name == u"real") {
            return leaf(realFrom);
        }
        if (name == u"true" || name == u"false") {
            const bool value = name == u"true";
            auto text = leafText();
            if (!text || !text->trimmed().isEmpty()) {
                return fail(QStringLiteral("a boolean with content"));
            }
            return QVariant(value);
        }
        if (name == u"date") {
            return leaf(dateFrom);
        }
        if (name == u"data") {
            return leaf(dataFrom);
        }
        return fail(QStringLiteral("unknown element <%1>").arg(name.toString()));
    }

    std::optional<QVariant> decodeDict(int depth) {
        QVariantMap map;
        while (nextStartElement()) {
            if (xml_.name() != u"key") {
                return fail(QStringLiteral("a dictionary value without a key"));
            }
            auto key = leafText();
            if (!key) {
                return fail(QString());
            }
            if (!nextStartElement()) {
                return fail(QStringLiteral("a dictionary key without a value"));
            }
            auto value = decodeValue(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            map.insert(*key, *value);
        }
        if (xml_.hasError()) {
            return fail(QString());
        }
        return QVariant(map);
    }

    std::optional<QVariant> decodeArray(int depth) {
        QVariantList list;
        while (nextStartElement()) {
            auto value = decodeValue(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            list.append(*value);
        }
        if (xml_.hasError()) {
            return fail(QString());
        }
        return QVariant(list);
    }

    QXmlStreamReader xml_;
    QString error_;
    UndeclaredEntities entities_;
};

constexpr char standardDocumentType[] = "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";
constexpr char olderDocumentType[] = "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";

// A quick decoder for the plain layout that property-list writers produce: elements without attributes
// (except on <plist>), the five predefined entities and character references, no comments, CDATA or
// processing instructions after the declaration. Whatever it does not fully understand, it leaves to
// the general decoder, which then decides; so it never accepts a document the general decoder refuses.
class QuickDecoder {
public:
    // Without materialising, values are only checked and come back as empty variants.
    explicit QuickDecoder(const QByteArray& document, qsizetype offset = 0, bool materialise = true)
        : begin_(document.constData()), p_(document.constData() + offset),
          end_(document.constData() + document.size()), materialise_(materialise) {}

    qsizetype offset() const { return p_ - begin_; }

    // The value at the current offset, leaving the offset just past it.
    std::optional<QVariant> valueHere(int depth) {
        skipSpace();
        return decodeValue(depth);
    }

    // "<key>...</key>" at the current offset, leaving the offset just past it.
    std::optional<QString> keyHere() {
        if (consume("<key/>")) {
            return QString();
        }
        if (!consume("<key>")) {
            return std::nullopt;
        }
        return text("</key>");
    }

    std::optional<QVariant> decodeDocument() {
        // Only the prolog that writers produce; any other declaration, document type or root tag (which
        // may be malformed) is left to the general decoder. Nothing may come before a declaration.
        if (startsWith("<?xml")) {
            if (!consume("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") &&
                !consume("<?xml version=\"1.0\"?>")) {
                return std::nullopt;
            }
        }
        skipSpace();
        if (startsWith("<!DOCTYPE")) {
            // Only the standard document type (or the older one), written as writers write it; the general
            // decoder judges any other spelling.
            if (!consume(standardDocumentType) && !consume(olderDocumentType)) {
                return std::nullopt;
            }
            skipSpace();
        }
        if (!consume("<plist version=\"1.0\">") && !consume("<plist>")) {
            return std::nullopt;
        }
        skipSpace();
        auto value = decodeValue(1);
        if (!value) {
            return std::nullopt;
        }
        skipSpace();
        if (!consume("</plist>")) {
            return std::nullopt;
        }
        skipSpace();
        if (p_ != end_) {
            return std::nullopt;
        }
        return value;
    }

private:
    bool startsWith(const char* text) const {
        const size_t n = strlen(text);
        return size_t(end_ - p_) >= n && memcmp(p_, text, n) == 0;
    }
    bool consumeText(const char* text) {
        if (!startsWith(text)) {
            return false;
        }
        p_ += strlen(text);
        return true;
    }
    // The same for a literal, whose length is known without counting.
    template <size_t N> bool consume(const char (&text)[N]) {
        constexpr size_t n = N - 1;
        if (size_t(end_ - p_) < n || memcmp(p_, text, n) != 0) {
            return false;
        }
        p_ += n;
        return true;
    }
    const char* find(const char* text) const {
        const size_t n = strlen(text);
        for (const char* q = p_; size_t(end_ - q) >= n; ++q) {
            if (memcmp(q, text, n) == 0) {
                return q;
            }
        }
        return nullptr;
    }
    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) {
            ++p_;
        }
    }

    // The raw text up to the closing tag "</name>"; nothing when markup or a doubtful byte comes first.
    std::optional<QByteArrayView> rawText(const char* closing) {
        const char* start = p_;
        while (p_ < end_ && *p_ != '<') {
            const unsigned char c = static_cast<unsigned char>(*p_);
            // Carriage returns are left to the general decoder, which normalises line ends.
            if (c < 0x20 && c != '\t' && c != '\n') {
                return std::nullopt;
            }
            if (c == ']' && end_ - p_ >= 3 && p_[1] == ']' && p_[2] == '>') {
                return std::nullopt;
            }
            ++p_;
        }
        const QByteArrayView text(start, p_ - start);
        if (!consumeText(closing)) {
            return std::nullopt;
        }
        return text;
    }

    // Text with its entity and character references resolved; nothing for anything unusual.
    std::optional<QString> text(const char* closing) {
        const auto raw = rawText(closing);
        if (!raw) {
            return std::nullopt;
        }
        // Stateless: a sequence cut off at the end of the text is an error, not a character held back.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        if (!raw->contains('&')) {
            QString decoded = utf8(*raw);
            if (utf8.hasError()) {
                return std::nullopt;
            }
            return checkedCharacters(decoded);
        }
        QByteArray resolved;
        resolved.reserve(raw->size());
        for (qsizetype i = 0; i < raw->size(); ++i) {
            const char c = raw->at(i);
            if (c != '&') {
                resolved.append(c);
                continue;
            }
            const qsizetype semicolon = raw->indexOf(';', i);
            if (semicolon < 0) {
                return std::nullopt;
            }
            const QByteArrayView name = raw->sliced(i + 1, semicolon - i - 1);
            if (name == "amp") {
                resolved.append('&');
            } else if (name == "lt") {
                resolved.append('<');
            } else if (name == "gt") {
                resolved.append('>');
            } else if (name == "quot") {
                resolved.append('"');
            } else if (name == "apos") {
                resolved.append('\'');
            } else if (name.startsWith('#')) {
                bool ok = false;
                const uint code = name.startsWith("#x") ? name.sliced(2).toByteArray().toUInt(&ok, 16)
                                                        : name.sliced(1).toByteArray().toUInt(&ok, 10);
                const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                                     (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
                                     (code >= 0x10000 && code <= 0x10FFFF);
                if (!ok || !allowed) {
                    return std::nullopt;
                }
                const char32_t character = code;
                resolved.append(QString::fromUcs4(&character, 1).toUtf8());
            } else {
                return std::nullopt;
            }
            i = semicolon;
        }
        QString decoded = utf8(resolved);
        if (utf8.hasError()) {
            return std::nullopt;
        }
        return checkedCharacters(decoded);
    }

    static std::optional<QString> checkedCharacters(const QString& decoded) {
        for (QChar c : decoded) {
            if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
                return std::nullopt;
            }
        }
        return decoded;
    }

    std::optional<QVariant> leaf(const char* closing,
                                 std::optional<QVariant> (*convert)(QStringView, QString&)) {
        const auto raw = rawText(closing);
        if (!raw) {
            return std::nullopt;
        }
        bool digitsOnly = !raw->isEmpty() && raw->size() <= 18;
        for (char c : *raw) {
            if (c == '&' || static_cast<unsigned char>(c) >= 0x80) {
                return std::nullopt;
            }
            digitsOnly = digitsOnly && c >= '0' && c <= '9';
        }
        if (digitsOnly && convert == integerFrom) {
            if (!materialise_) {
                return QVariant(); // a plain number of at most 18 digits is always a valid integer
            }
            // Read in place, as integerFrom would read it, without a string of its own.
            quint64 value = 0;
            for (char c : *raw) {
                value = value * 10 + quint64(c - '0');
            }
            return QVariant(value);
        }
        QString ignored;
        auto value = convert(QString::fromLatin1(*raw), ignored);
        if (value && !materialise_) {
            return QVariant();
        }
        return value;
    }

    // "<integer>" followed by 1 to 18 plain digits and "</integer>", the form writers give every count,
    // read in one pass; anything else is left to leaf(), from the same place.
    std::optional<QVariant> plainInteger() {
        constexpr char closing[] = "</integer>";
        constexpr qsizetype closingLength = sizeof(closing) - 1;
        const char* q = p_;
        quint64 value = 0;
        while (q < end_ && q - p_ <= 18 && *q >= '0' && *q <= '9') {
            value = value * 10 + quint64(*q - '0');
            ++q;
        }
        const qsizetype digits = q - p_;
        if (digits < 1 || digits > 18 || end_ - q < closingLength || memcmp(q, closing, closingLength) != 0) {
            return std::nullopt;
        }
        p_ = q + closingLength;
        return materialise_ ? QVariant(value) : QVariant();
    }

    std::optional<QVariant> decodeValue(int depth) {
        if (depth > PropertyListReader::maximumDepth) {
            return std::nullopt;
        }
        if (consume("<integer>")) {
            if (auto plain = plainInteger()) {
                return plain;
            }
            return leaf("</integer>", integerFrom);
        }
        if (consume("<string>")) {
            auto value = text("</string>");
            return value ? std::optional<QVariant>(*value) : std::nullopt;
        }
        if (consume("<string/>")) {
            return QVariant(QString());
        }
        if (consume("<dict>")) {
            return decodeDict(depth);
        }
        if (consume("<dict/>")) {
            return QVariant(QVariantMap());
        }
        if (consume("<array>")) {
            return decodeArray(depth);
        }
        if (consume("<array/>")) {
            return QVariant(QVariantList());
        }
        if (consume("<true/>")) {
            return QVariant(true);
        }
        if (consume("<false/>")) {
            return QVariant(false);
        }
        if (consume("<real>")) {
            return leaf("</real>", realFrom);
        }
        if (consume("<date>")) {
            return leaf("</date>", dateFrom);
        }
        if (consume("<data>")) {
            return leaf("</data>", dataFrom);
        }
        return std::nullopt;
    }

    std::optional<QVariant> decodeDict(int depth) {
        QVariantMap map;
        for (;;) {
            skipSpace();
            if (consume("</dict>")) {
                return QVariant(map);
            }
            QString key;
            if (consume("<key>")) {
                auto text_ = text("</key>");
                if (!text_) {
                    return std::nullopt;
                }
                key = *text_;
            } else if (!consume("<key/>")) {
                return std::nullopt;
            }
            skipSpace();
            auto value = decodeValue(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            if (materialise_) {
                map.insert(key, *value);
            }
        }
    }

    std::optional<QVariant> decodeArray(int depth) {
        // Gathered first and then made into a list of its final size: a list grown element by element
        // would be moved again and again (a day's hours are 24 elements).
        QVarLengthArray<QVariant, 32> elements;
        for (;;) {
            skipSpace();
            if (consume("</array>")) {
                return QVariant(QVariantList(std::make_move_iterator(elements.begin()),
                                             std::make_move_iterator(elements.end())));
            }
            auto value = decodeValue(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            if (materialise_) {
                elements.append(std::move(*value));
            }
        }
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    bool materialise_ = true;
};

} // namespace

std::optional<QVariant> PropertyListReader::valueAt(const QByteArray& document, qsizetype offset,
                                                    qsizetype* end) {
    if (offset < 0 || offset > document.size()) {
        return std::nullopt;
    }
    QuickDecoder decoder(document, offset);
    auto value = decoder.valueHere(2);
    if (value && end) {
        *end = decoder.offset();
    }
    return value;
}

std::optional<qsizetype> PropertyListReader::skipValueAt(const QByteArray& document, qsizetype offset) {
    if (offset < 0 || offset > document.size()) {
        return std::nullopt;
    }
    QuickDecoder decoder(document, offset, false);
    if (!decoder.valueHere(2)) {
        return std::nullopt;
    }
    return decoder.offset();
}

std::optional<QString> PropertyListReader::keyAt(const QByteArray& document, qsizetype offset,
                                                 qsizetype* end) {
    if (offset < 0 || offset > document.size()) {
        return std::nullopt;
    }
    QuickDecoder decoder(document, offset);
    auto key = decoder.keyHere();
    if (key && end) {
        *end = decoder.offset();
    }
    return key;
}

std::optional<QVariant> PropertyListReader::fromXml(const QByteArray& document, QString* error) {
    if (auto value = quickFromXml(document)) {
        return value;
    }
    return generalFromXml(document, error);
}

std::optional<QVariant> PropertyListReader::quickFromXml(const QByteArray& document) {
    return QuickDecoder(document).decodeDocument();
}

std::optional<QVariant> PropertyListReader::generalFromXml(const QByteArray& document, QString* error) {
    Decoder decoder(document);
    auto value = decoder.decodeDocument();
    if (!value && error) {
        *error = decoder.error().isEmpty() ? QStringLiteral("not a property list") : decoder.error();
    }
    return value;
}
