#include "Platform/PropertyList/PropertyListDictionaryIndex.h"

#include "Platform/PropertyList/PropertyListReader.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <algorithm>
#include <cstring>

namespace {

const QByteArray emptyDictionary("<dict/>\n");
const QByteArray dictionaryStart("<dict>\n");
const QByteArray dictionaryEnd("</dict>\n");

} // namespace

std::optional<PropertyListDictionaryIndex> PropertyListDictionaryIndex::scan(QByteArrayView document) {
    static const QByteArray header = PropertyListWriter::header();
    static const QByteArray footer = PropertyListWriter::footer();
    PropertyListDictionaryIndex index;
    if (document == QByteArrayView(header + emptyDictionary + footer)) {
        return index;
    }
    static const QByteArray opening = header + dictionaryStart;
    static const QByteArray closing = dictionaryEnd + footer;
    if (document.size() < opening.size() + closing.size() || !document.startsWith(opening) ||
        !document.endsWith(closing)) {
        return std::nullopt;
    }
    const qsizetype bodyBegin = opening.size();
    const qsizetype bodyEnd = document.size() - closing.size();
    const char* data = document.data();
    // One pass over the lines. A line "\t<key>...</key>" begins an entry; every other line belongs to the
    // entry's value, begins with a tab, and only the value's first and last lines have one tab alone (deeper
    // lines are indented further), so that nothing of another entry hides inside a value.
    Entry* current = nullptr;
    int valueLines = 0;
    int topLines = 0;
    const auto closeEntry = [&](qsizetype end) {
        if (!current) {
            return true;
        }
        current->length = end - current->begin;
        return valueLines == 1 ? topLines == 1 : (valueLines > 1 && topLines == 2);
    };
    static constexpr char keyLineStart[] = "\t<key>";
    static constexpr char emptyArrayLine[] = "\t<array/>";
    qsizetype position = bodyBegin;
    while (position < bodyEnd) {
        const char* line = data + position;
        const void* found = std::memchr(line, '\n', size_t(bodyEnd - position));
        if (!found) {
            return std::nullopt;
        }
        const qsizetype lineEnd = static_cast<const char*>(found) - data;
        const qsizetype length = lineEnd - position;
        if (length < 2 || line[0] != '\t') {
            return std::nullopt;
        }
        if (line[1] == '<' && length > 6 && std::memcmp(line, keyLineStart, 6) == 0) {
            if (!closeEntry(position)) {
                return std::nullopt;
            }
            // keyAt reads from a QByteArray: the key's line is copied, a few bytes.
            const QByteArray keyLine(line + 1, length - 1);
            qsizetype afterKey = 0;
            const auto key = PropertyListReader::keyAt(keyLine, 0, &afterKey);
            if (!key || afterKey != keyLine.size()) {
                return std::nullopt;
            }
            if (!index.entries_.empty() && !(index.entries_.back().key < *key)) {
                return std::nullopt; // out of order or repeated: only a full read settles it
            }
            index.entries_.push_back(Entry{*key, position, 0, false});
            current = &index.entries_.back();
            valueLines = 0;
            topLines = 0;
        } else {
            if (!current) {
                return std::nullopt;
            }
            ++valueLines;
            topLines += line[1] != '\t' ? 1 : 0;
            current->emptyArray = valueLines == 1 && length == 9 && std::memcmp(line, emptyArrayLine, 9) == 0;
        }
        position = lineEnd + 1;
    }
    if (!closeEntry(bodyEnd)) {
        return std::nullopt;
    }
    return index;
}

const PropertyListDictionaryIndex::Entry* PropertyListDictionaryIndex::find(const QString& key) const {
    const QString cleaned = PropertyListWriter::droppingForbiddenXmlCharacters(key);
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), cleaned,
                                     [](const Entry& entry, const QString& k) { return entry.key < k; });
    return it != entries_.end() && it->key == cleaned ? &*it : nullptr;
}

void PropertyListDictionaryIndex::replaceEnd(const Entry& entry) {
    while (!entries_.empty() && entries_.back().begin >= entry.begin) {
        entries_.pop_back();
    }
    entries_.push_back(entry);
}

std::optional<QVariant> PropertyListDictionaryIndex::decodeEntry(const QByteArray& entryBytes,
                                                                 const QString& key) {
    if (entryBytes.size() < 2 || entryBytes.front() != '\t' || entryBytes.back() != '\n') {
        return std::nullopt;
    }
    qsizetype afterKey = 0;
    const auto foundKey = PropertyListReader::keyAt(entryBytes, 1, &afterKey);
    if (!foundKey || *foundKey != PropertyListWriter::droppingForbiddenXmlCharacters(key) ||
        afterKey >= entryBytes.size() || entryBytes.at(afterKey) != '\n') {
        return std::nullopt;
    }
    qsizetype end = 0;
    auto value = PropertyListReader::valueAt(entryBytes, afterKey + 1, &end);
    if (!value || end != entryBytes.size() - 1) {
        return std::nullopt;
    }
    return value;
}
