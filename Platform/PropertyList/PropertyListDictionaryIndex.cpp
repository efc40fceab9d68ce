#include "Platform/PropertyList/PropertyListDictionaryIndex.h"

#include "Platform/PropertyList/PropertyListReader.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <algorithm>
#include <cstring>

namespace {

const QByteArray emptyDictionary("<dict/>\n");
const QByteArray dictionaryStart("<dict>\n");
const QByteArray dictionaryEnd("</dict>\n");
const QByteArray entryStart("\n\t<key>");
const QByteArray emptyArray("\t<array/>\n");

// The value's lines in the writer's layout: each begins with a tab, and only the first and the last with
// one tab alone (deeper lines are indented further), so that nothing of another entry hides inside.
bool valueLinesFitTheLayout(QByteArrayView value) {
    if (value.isEmpty() || value.back() != '\n') {
        return false;
    }
    int topLines = 0;
    qsizetype line = 0;
    while (line < value.size()) {
        const char* end =
            static_cast<const char*>(std::memchr(value.data() + line, '\n', size_t(value.size() - line)));
        const qsizetype next = end - value.data() + 1;
        if (value.at(line) != '\t' || next - line < 3) {
            return false;
        }
        if (value.at(line + 1) != '\t') {
            ++topLines;
        }
        line = next;
    }
    const bool oneLine = line == value.size() && value.indexOf('\n') == value.size() - 1;
    return oneLine ? topLines == 1 : topLines == 2;
}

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
    // keyAt reads from a QByteArray: the key's line is copied, a few bytes.
    qsizetype position = bodyBegin;
    while (position < bodyEnd) {
        if (document.at(position) != '\t') {
            return std::nullopt;
        }
        const char* data = document.data();
        const void* found = memmem(data + position + 1, size_t(bodyEnd - position - 1),
                                   entryStart.constData(), size_t(entryStart.size()));
        const qsizetype next = found ? static_cast<const char*>(found) - data + 1 : bodyEnd;
        const qsizetype lineEnd = document.indexOf('\n', position);
        if (lineEnd < 0 || lineEnd >= next) {
            return std::nullopt;
        }
        const QByteArray keyLine = document.sliced(position + 1, lineEnd - position - 1).toByteArray();
        qsizetype afterKey = 0;
        const auto key = PropertyListReader::keyAt(keyLine, 0, &afterKey);
        if (!key || afterKey != keyLine.size()) {
            return std::nullopt;
        }
        if (!index.entries_.empty() && !(index.entries_.back().key < *key)) {
            return std::nullopt; // out of order or repeated: only a full read settles it
        }
        const QByteArrayView value = document.sliced(lineEnd + 1, next - lineEnd - 1);
        if (!valueLinesFitTheLayout(value)) {
            return std::nullopt;
        }
        index.entries_.push_back(Entry{*key, position, next - position, value == QByteArrayView(emptyArray)});
        position = next;
    }
    return index;
}

const PropertyListDictionaryIndex::Entry* PropertyListDictionaryIndex::find(const QString& key) const {
    const QString cleaned = PropertyListWriter::droppingForbiddenXmlCharacters(key);
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), cleaned,
                                     [](const Entry& entry, const QString& k) { return entry.key < k; });
    return it != entries_.end() && it->key == cleaned ? &*it : nullptr;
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
