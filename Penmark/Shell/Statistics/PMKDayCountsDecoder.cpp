#include "Penmark/Shell/Statistics/PMKDayCountsDecoder.h"

#include "Penmark/Engine/Counting/PMKDayFragmentIndex.h"
#include "Penmark/Engine/Counting/PMKWordCount.h"
#include "Penmark/Engine/Counting/PMKWordCountFactory.h"
#include "Penmark/Engine/Scores/PMKApplicationScore.h"
#include "Platform/Diagnostics/NamedException.h"

#include <QStringDecoder>
#include <cstring>

namespace {

// Walks the bytes of one entry. Each step answers whether the bytes are what it expects, and moves on
// only when they are.
class Bytes {
public:
    explicit Bytes(QByteArrayView bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool atEnd() const { return p_ == end_; }
    // White space as the property-list reader takes it between elements.
    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) {
            ++p_;
        }
    }
    template <std::size_t N> bool take(const char (&text)[N]) {
        constexpr std::size_t n = N - 1;
        if (std::size_t(end_ - p_) < n || std::memcmp(p_, text, n) != 0) {
            return false;
        }
        p_ += n;
        return true;
    }
    bool take(QByteArrayView text) {
        if (end_ - p_ < text.size() || std::memcmp(p_, text.data(), std::size_t(text.size())) != 0) {
            return false;
        }
        p_ += text.size();
        return true;
    }
    // 1 to 18 digits and "</integer>": a number the reader always takes as it stands.
    bool takeDigits(quint64& value) {
        const char* q = p_;
        value = 0;
        while (q < end_ && q - p_ <= 18 && *q >= '0' && *q <= '9') {
            value = value * 10 + quint64(*q - '0');
            ++q;
        }
        const auto digits = q - p_;
        if (digits < 1 || digits > 18) {
            return false;
        }
        p_ = q;
        return take("</integer>");
    }
    // The text up to the next '<', which must begin "</string>".
    std::optional<QByteArrayView> takeText() {
        const char* start = p_;
        const void* found = std::memchr(p_, '<', std::size_t(end_ - p_));
        if (!found) {
            return std::nullopt;
        }
        p_ = static_cast<const char*>(found);
        const QByteArrayView text(start, p_ - start);
        if (!take("</string>")) {
            return std::nullopt;
        }
        return text;
    }

private:
    const char* p_;
    const char* end_;
};

constexpr qsizetype hours = qsizetype(PMKDayFragmentIndex::fragmentCount);

} // namespace

std::optional<QString> PMKDayCountsDecoder::identifier(QByteArrayView raw) {
    const QByteArray text = QByteArray::fromRawData(raw.data(), raw.size());
    if (const auto known = identifierOfText_.constFind(text); known != identifierOfText_.cend()) {
        return *known;
    }
    // Only text the reader takes as it stands: no references, no control characters but tabs and line
    // breaks, no "]]>", valid UTF-8; anything else is left to it.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c == '&' || (c < 0x20 && c != '\t' && c != '\n') || c == ']') {
            return std::nullopt;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(raw);
    if (utf8.hasError() || decoded.contains(QChar(0xFFFE)) || decoded.contains(QChar(0xFFFF))) {
        return std::nullopt;
    }
    const QString identifier = shared(decoded);
    identifierOfText_.insert(QByteArray(raw.data(), raw.size()), identifier);
    return identifier;
}

QString PMKDayCountsDecoder::shared(const QString& identifier) {
    auto known = identifiers_.constFind(identifier);
    if (known == identifiers_.cend()) {
        known = identifiers_.insert(identifier);
    }
    return *known;
}

std::optional<PMKDayCountsDecoder::DayCounts> PMKDayCountsDecoder::fromEntry(QByteArrayView entry,
                                                                             const QString& key) {
    for (const QChar c : key) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F || c == u'&' || c == u'<' || c == u'>') {
            return std::nullopt;
        }
    }
    Bytes bytes(entry);
    if (!bytes.take("\t<key>") || !bytes.take(QByteArrayView(key.toLatin1())) || !bytes.take("</key>\n")) {
        return std::nullopt;
    }
    bytes.skipSpace();
    DayCounts counts;
    if (bytes.take("<array/>")) {
        return bytes.take("\n") && bytes.atEnd() ? std::optional(std::move(counts)) : std::nullopt;
    }
    if (!bytes.take("<array>")) {
        return std::nullopt;
    }
    for (;;) {
        bytes.skipSpace();
        if (bytes.take("</array>")) {
            break;
        }
        if (!bytes.take("<dict>")) {
            return std::nullopt;
        }
        std::optional<QString> identifier;
        std::optional<quint64> words;
        for (;;) {
            bytes.skipSpace();
            if (bytes.take("</dict>")) {
                break;
            }
            if (bytes.take("<key>id</key>")) {
                bytes.skipSpace();
                if (identifier || !bytes.take("<string>")) {
                    return std::nullopt;
                }
                const auto text = bytes.takeText();
                if (!text || !(identifier = this->identifier(*text))) {
                    return std::nullopt;
                }
            } else if (bytes.take("<key>counts</key>")) {
                bytes.skipSpace();
                if (words || !bytes.take("<array>")) {
                    return std::nullopt;
                }
                quint64 total = 0;
                for (qsizetype hour = 0; hour < hours; ++hour) {
                    bytes.skipSpace();
                    quint64 count = 0;
                    if (!bytes.take("<integer>") || !bytes.takeDigits(count)) {
                        return std::nullopt;
                    }
                    total = PMKWordCount::saturatingSum(total, count);
                }
                bytes.skipSpace();
                if (!bytes.take("</array>")) {
                    return std::nullopt;
                }
                words = total;
            } else {
                return std::nullopt;
            }
        }
        if (!identifier || !words) {
            return std::nullopt;
        }
        counts.emplace_back(std::move(*identifier), *words);
    }
    if (!bytes.take("\n") || !bytes.atEnd()) {
        return std::nullopt;
    }
    return counts;
}

PMKDayCountsDecoder::DayCounts PMKDayCountsDecoder::fromValue(const QVariant& stored) {
    DayCounts counts;
    if (stored.typeId() != QMetaType::QVariantList) {
        return counts;
    }
    const QVariantList elements = stored.toList();
    counts.reserve(std::size_t(elements.size()));
    const PMKWordCountFactory factory;
    for (const QVariant& element : elements) {
        const QVariantMap dictionary = element.toMap();
        const QVariant identifier = dictionary.value(PMKApplicationScoreKey::identifier);
        if (identifier.typeId() != QMetaType::QString) {
            continue;
        }
        try {
            const auto words =
                factory.reconstituteDailyWordCount(dictionary.value(PMKApplicationScoreKey::counts).toList());
            counts.emplace_back(shared(identifier.toString()), words->count());
        } catch (const NamedException&) {
            // A damaged element is left out; the file keeps it untouched.
        }
    }
    return counts;
}
