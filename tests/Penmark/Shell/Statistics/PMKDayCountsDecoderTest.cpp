#include "Penmark/Shell/Statistics/PMKDayCountsDecoder.h"

#include "Platform/PropertyList/PropertyListDictionaryIndex.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <gtest/gtest.h>

namespace {

const QString day = QStringLiteral("2026-06-30");

QVariantList hours(quint64 atNine, quint64 atTen = 0) {
    QVariantList counts(24, QVariant(quint64{0}));
    counts[9] = atNine;
    counts[10] = atTen;
    return counts;
}

// The entry of the day as the program writes it.
QByteArray written(const QVariant& value) {
    QByteArray entry;
    PropertyListWriter::appendKey(entry, day, 1);
    EXPECT_TRUE(PropertyListWriter::appendValue(entry, value, 1));
    return entry;
}

QByteArray entryOf(const QByteArray& value) {
    return "\t<key>" + day.toUtf8() + "</key>\n\t" + value + "\n";
}

QByteArray element(const QByteArray& id, const QByteArray& counts) {
    return "<dict><key>id</key><string>" + id + "</string><key>counts</key><array>" + counts +
           "</array></dict>";
}

QByteArray integers(int number, const QByteArray& each = "<integer>1</integer>") {
    QByteArray out;
    for (int i = 0; i < number; ++i) {
        out += each;
    }
    return out;
}

// What the property-list reader and the record factory's rules make of the entry.
PMKDayCountsDecoder::DayCounts asDecoded(const QByteArray& entry) {
    PMKDayCountsDecoder decoder;
    return decoder.fromValue(PropertyListDictionaryIndex::decodeEntry(entry, day).value_or(QVariant()));
}

TEST(PMKDayCountsDecoderTest, AnEntryAsTheProgramWritesItIsReadFromItsBytesAsTheReaderReadsIt) {
    const QVariantMap notes{{"id", "org.example.Notes"}, {"counts", hours(12, 30)}};
    const QVariantMap editor{{"id", "org.example.Editor"}, {"counts", hours(0)}};
    const QVariantMap nonAscii{{"id", QStringLiteral("org.example.Écrit")}, {"counts", hours(7)}};
    // 24 of the largest counts written in digits: their sum stops at the largest 64-bit number.
    const QVariantMap largest{{"id", "org.example.Big"},
                              {"counts", QVariantList(24, QVariant(quint64{999999999999999999}))}};
    const std::vector<QVariant> values{
        QVariantList{notes, editor, nonAscii},
        QVariantList{largest},
        QVariantList{},
        QVariantList{notes, notes},
    };
    for (const QVariant& value : values) {
        const QByteArray entry = written(value);
        PMKDayCountsDecoder decoder;
        const auto counts = decoder.fromEntry(entry, day);
        ASSERT_TRUE(counts.has_value()) << entry.toStdString();
        EXPECT_EQ(*counts, asDecoded(entry)) << entry.toStdString();
    }
    PMKDayCountsDecoder decoder;
    EXPECT_EQ(decoder.fromEntry(written(QVariantList{notes, editor}), day),
              (PMKDayCountsDecoder::DayCounts{{"org.example.Notes", 42}, {"org.example.Editor", 0}}));
}

// Whatever the quick path does not read as it stands is left to the reader, and the day's counts are
// the same either way: elements that are damaged are left out, texts with references are resolved.
TEST(PMKDayCountsDecoderTest, AnEntryInAnyOtherFormGetsTheCountsTheReaderAndTheRecordRulesGive) {
    const QByteArray good = element("org.example.Notes", integers(24));
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"the counts before the identifier",
         entryOf("<array><dict><key>counts</key><array>" + integers(24) +
                 "</array><key>id</key><string>a</string></dict></array>")},
        {"23 counts", entryOf("<array>" + good + element("b", integers(23)) + "</array>")},
        {"25 counts", entryOf("<array>" + good + element("b", integers(25)) + "</array>")},
        {"a negative count",
         entryOf("<array>" + element("b", integers(23) + "<integer>-1</integer>") + good + "</array>")},
        {"a count of 19 digits",
         entryOf("<array>" + element("b", integers(24, "<integer>1234567890123456789</integer>")) +
                 "</array>")},
        {"a count with a sign",
         entryOf("<array>" + element("b", integers(24, "<integer>+3</integer>")) + "</array>")},
        {"a real count", entryOf("<array>" + element("b", integers(24, "<real>2</real>")) + "</array>")},
        {"a count that is text",
         entryOf("<array>" + element("b", integers(24, "<string>2</string>")) + "</array>")},
        {"an identifier with a reference",
         entryOf("<array>" + element("a&amp;b", integers(24)) + "</array>")},
        {"an empty identifier", entryOf("<array><dict><key>id</key><string/><key>counts</key><array>" +
                                        integers(24) + "</array></dict></array>")},
        {"an identifier that is a number",
         entryOf("<array><dict><key>id</key><integer>5</integer><key>counts</key><array>" + integers(24) +
                 "</array></dict></array>")},
        {"no identifier", entryOf("<array><dict><key>counts</key><array>" + integers(24) + "</array></dict>" +
                                  good + "</array>")},
        {"no counts", entryOf("<array><dict><key>id</key><string>a</string></dict>" + good + "</array>")},
        {"another key beside them", entryOf("<array><dict><key>id</key><string>a</string><key>name</"
                                            "key><string>A</string><key>counts</key><array>" +
                                            integers(24) + "</array></dict></array>")},
        {"the identifier twice", entryOf("<array><dict><key>id</key><string>a</string><key>id</"
                                         "key><string>b</string><key>counts</key><array>" +
                                         integers(24) + "</array></dict></array>")},
        {"an element that is not a dictionary", entryOf("<array><string>a</string>" + good + "</array>")},
        {"an empty dictionary", entryOf("<array><dict/>" + good + "</array>")},
        {"a day that is not a list", entryOf("<dict/>")},
        {"an empty day", entryOf("<array/>")},
        {"a day written on one line", entryOf("<array>" + good + good + "</array>")},
        {"an identifier that is not UTF-8", entryOf("<array>" + element("a\xff", integers(24)) + "</array>")},
        {"a control character in the identifier",
         entryOf("<array>" + element("a\x01", integers(24)) + "</array>")},
        {"another key", "\t<key>2026-07-01</key>\n\t<array>" + good + "</array>\n"},
        {"text after the value", entryOf("<array>" + good + "</array><array/>")},
        {"a cut value", entryOf("<array>" + good)},
        {"no line break at the end", entryOf("<array>" + good + "</array>").chopped(1)},
    };
    for (const auto& [what, entry] : cases) {
        PMKDayCountsDecoder decoder;
        const auto quick = decoder.fromEntry(entry, day);
        const auto decoded = asDecoded(entry);
        EXPECT_EQ(quick.value_or(decoded), decoded) << what;
    }
}

TEST(PMKDayCountsDecoderTest, EachIdentifierIsKeptOnceForAllDays) {
    PMKDayCountsDecoder decoder;
    const QVariantList elements{QVariantMap{{"id", "org.example.Notes"}, {"counts", hours(3)}}};
    const auto first = decoder.fromEntry(written(elements), day);
    const auto second = decoder.fromEntry(written(elements), day);
    const auto decoded = decoder.fromValue(elements);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->at(0).first.isSharedWith(second->at(0).first));
    EXPECT_TRUE(first->at(0).first.isSharedWith(decoded.at(0).first));
}

} // namespace
