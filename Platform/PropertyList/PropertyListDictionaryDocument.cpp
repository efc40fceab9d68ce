#include "Platform/PropertyList/PropertyListDictionaryDocument.h"

#include "Platform/PropertyList/PropertyListReader.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <algorithm>

namespace {

const QByteArray emptyDictionary("<dict/>\n");
const QByteArray dictionaryStart("<dict>\n");
const QByteArray dictionaryEnd("</dict>\n");

// The keys as they stand in the file, where characters XML cannot hold are dropped.
QVariantMap cleanedKeys(const QVariantMap& entries) {
    QVariantMap cleaned;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        cleaned.insert(PropertyListWriter::droppingForbiddenXmlCharacters(it.key()), it.value());
    }
    return cleaned;
}

} // namespace

std::optional<PropertyListDictionaryDocument>
PropertyListDictionaryDocument::encode(const QVariantMap& dictionary, QString* error) {
    PropertyListDictionaryDocument document;
    if (!document.apply(dictionary, {}, error)) {
        return std::nullopt;
    }
    return document;
}

bool PropertyListDictionaryDocument::apply(const QVariantMap& entries, const QStringList& removedKeys,
                                           QString* error, bool* changedAny) {
    const QVariantMap changed = cleanedKeys(entries);
    if (changed.size() == 1 && removedKeys.isEmpty()) {
        return replaceOne(changed.firstKey(), changed.first(), error, changedAny);
    }
    if (changedAny) {
        *changedAny = true;
    }
    QStringList removed;
    for (const QString& key : removedKeys) {
        removed.append(PropertyListWriter::droppingForbiddenXmlCharacters(key));
    }

    QByteArray body;
    body.reserve(body_.size() + 1024);
    std::vector<Entry> index;
    index.reserve(entries_.size() + std::size_t(changed.size()));

    auto emitNew = [&](const QString& key, const QVariant& value) {
        const qsizetype begin = body.size();
        PropertyListWriter::appendKey(body, key, 1);
        const qsizetype valueOffset = body.size() - begin;
        if (!PropertyListWriter::appendValue(body, value, 1, error)) {
            return false;
        }
        index.push_back(Entry{key, begin, body.size() - begin, valueOffset});
        return true;
    };

    auto next = changed.cbegin();
    for (const Entry& entry : entries_) {
        while (next != changed.cend() && next.key() < entry.key) {
            if (!emitNew(next.key(), next.value())) {
                return false;
            }
            ++next;
        }
        if (next != changed.cend() && next.key() == entry.key) {
            if (!emitNew(next.key(), next.value())) {
                return false;
            }
            ++next;
            continue;
        }
        if (removed.contains(entry.key)) {
            continue;
        }
        index.push_back(Entry{entry.key, body.size(), entry.length, entry.valueOffset});
        body.append(body_.constData() + entry.begin, entry.length);
    }
    for (; next != changed.cend(); ++next) {
        if (!emitNew(next.key(), next.value())) {
            return false;
        }
    }
    body_ = std::move(body);
    entries_ = std::move(index);
    return true;
}

std::optional<PropertyListDictionaryDocument> PropertyListDictionaryDocument::adopt(const QByteArray& bytes) {
    const QByteArray header = PropertyListWriter::header();
    const QByteArray footer = PropertyListWriter::footer();
    PropertyListDictionaryDocument document;
    if (bytes == header + emptyDictionary + footer) {
        return document;
    }
    const QByteArray opening = header + dictionaryStart;
    const QByteArray closing = dictionaryEnd + footer;
    if (!bytes.startsWith(opening) || !bytes.endsWith(closing) ||
        bytes.size() < opening.size() + closing.size()) {
        return std::nullopt;
    }

    const qsizetype bodyBegin = opening.size();
    const qsizetype bodyEnd = bytes.size() - closing.size();
    qsizetype position = bodyBegin;
    while (position < bodyEnd) {
        // "\t<key>K</key>\n" then the value, indented, ending with a line break.
        if (bytes.at(position) != '\t') {
            return std::nullopt;
        }
        qsizetype afterKey = 0;
        const auto key = PropertyListReader::keyAt(bytes, position + 1, &afterKey);
        if (!key || afterKey >= bodyEnd || bytes.at(afterKey) != '\n') {
            return std::nullopt;
        }
        if (!document.entries_.empty() && !(document.entries_.back().key < *key)) {
            return std::nullopt; // out of order or repeated: only a full read settles it
        }
        const auto valueEnd = PropertyListReader::skipValueAt(bytes, afterKey + 1);
        if (!valueEnd || *valueEnd >= bodyEnd || bytes.at(*valueEnd) != '\n') {
            return std::nullopt;
        }
        document.entries_.push_back(
            Entry{*key, position - bodyBegin, *valueEnd + 1 - position, afterKey + 1 - position});
        position = *valueEnd + 1;
    }
    if (position != bodyEnd) {
        return std::nullopt;
    }
    document.body_ = bytes.sliced(bodyBegin, bodyEnd - bodyBegin);
    return document;
}

bool PropertyListDictionaryDocument::replaceOne(const QString& key, const QVariant& value, QString* error,
                                                bool* changed) {
    QByteArray chunk;
    PropertyListWriter::appendKey(chunk, key, 1);
    const qsizetype valueOffset = chunk.size();
    if (!PropertyListWriter::appendValue(chunk, value, 1, error)) {
        return false;
    }

    // Splices the entry into the body in place: no second copy of a large document.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& entry, const QString& k) { return entry.key < k; });
    const bool replacing = it != entries_.end() && it->key == key;
    const qsizetype begin = it == entries_.end() ? body_.size() : it->begin;
    const qsizetype oldLength = replacing ? it->length : 0;
    const bool same = replacing && QByteArrayView(body_).sliced(begin, oldLength) == QByteArrayView(chunk);
    if (changed) {
        *changed = !same;
    }
    if (same) {
        return true;
    }
    body_.replace(begin, oldLength, chunk);
    const qsizetype shift = chunk.size() - oldLength;
    if (replacing) {
        it->length = chunk.size();
        it->valueOffset = valueOffset;
        ++it;
    } else {
        it = entries_.insert(it, Entry{key, begin, chunk.size(), valueOffset}) + 1;
    }
    for (; it != entries_.end(); ++it) {
        it->begin += shift;
    }
    return true;
}

const PropertyListDictionaryDocument::Entry* PropertyListDictionaryDocument::find(const QString& key) const {
    const QString cleaned = PropertyListWriter::droppingForbiddenXmlCharacters(key);
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), cleaned,
                                     [](const Entry& entry, const QString& k) { return entry.key < k; });
    return it != entries_.end() && it->key == cleaned ? &*it : nullptr;
}

bool PropertyListDictionaryDocument::contains(const QString& key) const {
    return find(key) != nullptr;
}

std::optional<QVariant> PropertyListDictionaryDocument::value(const QString& key) const {
    const Entry* entry = find(key);
    if (!entry) {
        return std::nullopt;
    }
    return PropertyListReader::valueAt(body_, entry->begin + entry->valueOffset);
}

QList<QByteArrayView> PropertyListDictionaryDocument::parts() const {
    static const QByteArray header = PropertyListWriter::header();
    static const QByteArray footer = PropertyListWriter::footer();
    if (entries_.empty()) {
        return {header, emptyDictionary, footer};
    }
    return {header, dictionaryStart, body_, dictionaryEnd, footer};
}

QByteArray PropertyListDictionaryDocument::bytes() const {
    QByteArray out;
    for (QByteArrayView part : parts()) {
        out.append(part);
    }
    return out;
}
