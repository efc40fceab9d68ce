#include "Platform/PropertyList/PropertyListDictionaryDocument.h"

#include "Platform/PropertyList/PropertyListWriter.h"

#include <algorithm>

namespace {

const QByteArray emptyDictionary("<dict/>\n");
const QByteArray dictionaryStart("<dict>\n");
const QByteArray dictionaryEnd("</dict>\n");

// The keys as they stand in the file, where characters XML cannot hold are dropped.
QVariantMap cleanedKeys(const QVariantMap& entries) {
    QVariantMap cleaned;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        cleaned.insert(PropertyListWriter::droppingForbiddenXmlCharacters(it.key()), it.value());
    return cleaned;
}

bool appendEntry(QByteArray& out, const QString& key, const QVariant& value, QString* error) {
    PropertyListWriter::appendKey(out, key, 1);
    return PropertyListWriter::appendValue(out, value, 1, error);
}

} // namespace

std::optional<PropertyListDictionaryDocument>
PropertyListDictionaryDocument::encode(const QVariantMap& dictionary, QString* error) {
    PropertyListDictionaryDocument document;
    if (!document.apply(dictionary, {}, error))
        return std::nullopt;
    return document;
}

bool PropertyListDictionaryDocument::apply(const QVariantMap& entries, const QStringList& removedKeys,
                                           QString* error) {
    const QVariantMap changed = cleanedKeys(entries);
    QStringList removed;
    for (const QString& key : removedKeys)
        removed.append(PropertyListWriter::droppingForbiddenXmlCharacters(key));

    QByteArray body;
    body.reserve(body_.size() + 1024);
    std::vector<Entry> index;
    index.reserve(entries_.size() + std::size_t(changed.size()));

    auto emitNew = [&](const QString& key, const QVariant& value) {
        const qsizetype begin = body.size();
        if (!appendEntry(body, key, value, error))
            return false;
        index.push_back(Entry{key, begin, body.size() - begin});
        return true;
    };

    auto next = changed.cbegin();
    for (const Entry& entry : entries_) {
        while (next != changed.cend() && next.key() < entry.key) {
            if (!emitNew(next.key(), next.value()))
                return false;
            ++next;
        }
        if (next != changed.cend() && next.key() == entry.key) {
            if (!emitNew(next.key(), next.value()))
                return false;
            ++next;
            continue;
        }
        if (removed.contains(entry.key))
            continue;
        index.push_back(Entry{entry.key, body.size(), entry.length});
        body.append(body_.constData() + entry.begin, entry.length);
    }
    for (; next != changed.cend(); ++next) {
        if (!emitNew(next.key(), next.value()))
            return false;
    }
    body_ = std::move(body);
    entries_ = std::move(index);
    return true;
}

bool PropertyListDictionaryDocument::contains(const QString& key) const {
    const QString cleaned = PropertyListWriter::droppingForbiddenXmlCharacters(key);
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), cleaned,
                                     [](const Entry& entry, const QString& k) { return entry.key < k; });
    return it != entries_.end() && it->key == cleaned;
}

QList<QByteArrayView> PropertyListDictionaryDocument::parts() const {
    static const QByteArray header = PropertyListWriter::header();
    static const QByteArray footer = PropertyListWriter::footer();
    if (entries_.empty())
        return {header, emptyDictionary, footer};
    return {header, dictionaryStart, body_, dictionaryEnd, footer};
}

QByteArray PropertyListDictionaryDocument::bytes() const {
    QByteArray out;
    for (QByteArrayView part : parts())
        out.append(part);
    return out;
}
