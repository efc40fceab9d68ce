#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"
#include "Penmark/Engine/Records/PMKRecordFileIndex.h"
#include "Penmark/Engine/Records/PMKRecordFileReader.h"
#include "Platform/PropertyList/FileIdentity.h"
#include "Platform/PropertyList/PropertyListFile.h"
#include "Platform/PropertyList/PropertyListTail.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// A day's entry of one version: 24 hours that all hold it, so that any mixture of two versions shows.
// The versions differ in length, so that a fold's rewrite of the file's end makes it longer or cuts it.
QVariantList dayOfVersion(quint64 version) {
    const quint64 value = version % 2 == 0 ? version : version * 1000003;
    return QVariantList(24, QVariant(value));
}

// The version an entry holds; nothing for one whose hours differ.
std::optional<quint64> versionOf(const QVariant& entry) {
    const QVariantList hours = entry.toList();
    if (hours.size() != 24) {
        return std::nullopt;
    }
    for (const QVariant& slot : hours) {
        if (slot != hours.front()) {
            return std::nullopt;
        }
    }
    return hours.front().toULongLong();
}

QString keyOf(QDate day) {
    return day.toString(Qt::ISODate);
}

// While the main thread saves today's entry again and again into the journal, folds it into the file's end
// (written a few bytes per system call) and moves on to the next day, a reader on another thread reads the
// whole range over and over: every reading holds each earlier day as stored, and each later day whole, as
// one version, never a mixture, and never stops the program (the fold cuts the file under it).
TEST(RecordFileReaderTest, AReaderOnAnotherThreadSeesEveryDayWholeWhileTheMainThreadFolds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("app_records.plist");
    PMKFilesystemDataStore store(path, PMKFilesystemDataStore::Journal::BesideFile);
    const QDate firstDay(2020, 1, 1);
    QVariantMap years;
    for (QDate day = firstDay; day < firstDay.addDays(700); day = day.addDays(1)) {
        years.insert(keyOf(day), dayOfVersion(2));
    }
    ASSERT_TRUE(store.storeEntries(years));
    PropertyListTail::setPieceSize(7);

    std::atomic<bool> done = false;
    std::atomic<int> readings = 0;
    std::atomic<int> faults = 0;
    std::string firstFault;
    std::thread reader([&] {
        const PMKRecordFileReader file(path, store.journalPath());
        while (!done) {
            int days = 0;
            QString previous;
            file.visitEntriesFromKeyToKey(keyOf(firstDay), keyOf(firstDay.addDays(900)),
                                          [&](const QString& key, const QVariant& value) {
                                              const auto version = versionOf(value);
                                              if (key <= previous || !version ||
                                                  (key < keyOf(firstDay.addDays(700)) && *version != 2)) {
                                                  if (faults++ == 0) {
                                                      firstFault = key.toStdString();
                                                  }
                                              }
                                              previous = key;
                                              ++days;
                                          });
            if (days < 700 && faults++ == 0) {
                firstFault = "only " + std::to_string(days) + " days";
            }
            ++readings;
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    QDate today = firstDay.addDays(700);
    for (quint64 version = 3; std::chrono::steady_clock::now() < end || readings < 20; ++version) {
        // Past the first stretch, one write per reading: where reading is slow (a sanitizer's build) the
        // reader still finishes its readings, each over a file just changed, instead of meeting a write
        // in every one and never ending.
        if (std::chrono::steady_clock::now() >= end) {
            for (const int seen = readings; readings == seen;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        ASSERT_TRUE(store.store({{keyOf(today), dayOfVersion(version)}}));
        if (version % 3 == 0) {
            ASSERT_TRUE(store.foldJournal());
        }
        if (version % 7 == 0) {
            today = today.addDays(1);
        }
    }
    done = true;
    reader.join();
    PropertyListTail::setPieceSize(0);
    EXPECT_EQ(faults.load(), 0) << firstFault;
    EXPECT_GE(readings.load(), 20);
}

// Another program rewrites the file in place again and again, as `cp backup.plist app_records.plist` does
// (cut to nothing, then written a piece at a time), between two versions of different lengths. Meanwhile
// the history reads the file on the main thread (a new index each time, as at each opening), the
// statistics read it on another thread, and the minute's save saves today. None of them stops the program;
// once the rewrites are over, the file reads as the last version written, with today's save over it.
TEST(RecordFileReaderTest, AFileRewrittenInPlaceByAnotherProgramIsReadAgainNeverAFault) {
    QTemporaryDir dir;
    const QString path = dir.filePath("app_records.plist");
    const QDate firstDay(2020, 1, 1);
    std::array<QByteArray, 2> versions;
    for (int v = 0; v < 2; ++v) {
        QVariantMap years;
        for (QDate day = firstDay; day < firstDay.addDays(600 + 100 * v); day = day.addDays(1)) {
            years.insert(keyOf(day), dayOfVersion(2 + quint64(v)));
        }
        versions[std::size_t(v)] = *PropertyListWriter::toXml(years);
    }
    const auto rewriteInPlace = [&](const QByteArray& bytes) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        for (qsizetype done = 0; done < bytes.size(); done += 4096) {
            const auto piece = std::min<qsizetype>(4096, bytes.size() - done);
            ASSERT_EQ(::write(fd, bytes.constData() + done, size_t(piece)), ssize_t(piece));
        }
        ::close(fd);
    };
    rewriteInPlace(versions[0]);

    std::atomic<bool> done = false;
    std::atomic<int> rewrites = 0;
    std::atomic<int> readings = 0;
    std::thread rewriter([&] {
        // A few milliseconds apart, as a sync tool's writes come: readers meet a rewrite, or none.
        while (!done) {
            rewriteInPlace(versions[std::size_t(rewrites++ % 2)]);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        rewriteInPlace(versions[1]);
    });
    std::thread statistics([&] {
        const PMKRecordFileReader file(path, path + ".journal");
        while (!done) {
            file.visitEntriesFromKeyToKey(keyOf(firstDay), keyOf(firstDay.addDays(900)),
                                          [](const QString&, const QVariant&) {});
            ++readings;
        }
    });
    PMKFilesystemDataStore recording(path, PMKFilesystemDataStore::Journal::BesideFile);
    const QString today = keyOf(firstDay.addDays(800));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (quint64 minute = 1; std::chrono::steady_clock::now() < end || readings < 10 || rewrites < 20;
         ++minute) {
        PMKRecordFileIndex::forget(path);
        PMKFilesystemDataStore history(path, PMKFilesystemDataStore::Journal::BesideFile);
        static_cast<void>(history.keysOfEntriesWithContents());
        static_cast<void>(history.findForKey(keyOf(firstDay.addDays(10))));
        ASSERT_TRUE(recording.store({{today, dayOfVersion(minute + 10)}}));
    }
    done = true;
    rewriter.join();
    statistics.join();

    ASSERT_TRUE(recording.store({{today, dayOfVersion(7)}}));
    ASSERT_TRUE(recording.foldJournal());
    QVariantMap expected;
    for (QDate day = firstDay; day < firstDay.addDays(700); day = day.addDays(1)) {
        expected.insert(keyOf(day), dayOfVersion(3));
    }
    expected.insert(today, dayOfVersion(7));
    EXPECT_EQ(PropertyListFile::read(path).dictionary, expected);
    EXPECT_EQ(recording.damagedCopies(), QStringList());
}

// At a start, today is the file's last day (the quit before folded it in) or a day after it: a new store
// reads it from the file's end, and the years before are not indexed. Any other day is found through the
// index, and a file whose end is cut reads as before: nothing.
TEST(RecordFileReaderTest, TodayIsReadFromTheFilesEndWithoutIndexingTheYearsBefore) {
    QTemporaryDir dir;
    const QString path = dir.filePath("app_records.plist");
    const QDate firstDay(2020, 1, 1);
    const QDate lastDay = firstDay.addDays(999);
    QVariantMap years;
    for (QDate day = firstDay; day <= lastDay; day = day.addDays(1)) {
        years.insert(keyOf(day), dayOfVersion(day == lastDay ? 4 : 2));
    }
    ASSERT_TRUE(
        PMKFilesystemDataStore(path, PMKFilesystemDataStore::Journal::BesideFile).storeEntries(years));
    PMKRecordFileIndex::forget(path);
    const auto indexed = [&] {
        return PMKRecordFileIndex::cached(path, *FileIdentity::of(path)) != nullptr;
    };

    PMKFilesystemDataStore atStart(path, PMKFilesystemDataStore::Journal::BesideFile);
    const auto last = atStart.findForKey(keyOf(lastDay));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(versionOf(last->value(keyOf(lastDay))), 4u);
    EXPECT_FALSE(atStart.findForKey(keyOf(lastDay.addDays(1))).has_value());
    EXPECT_FALSE(indexed());

    const auto earlier = atStart.findForKey(keyOf(firstDay.addDays(10)));
    ASSERT_TRUE(earlier.has_value());
    EXPECT_EQ(versionOf(earlier->value(keyOf(firstDay.addDays(10)))), 2u);
    EXPECT_TRUE(indexed());

    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() - 20));
    PMKRecordFileIndex::forget(path);
    PMKFilesystemDataStore afterACut(path, PMKFilesystemDataStore::Journal::BesideFile);
    EXPECT_FALSE(afterACut.findForKey(keyOf(lastDay)).has_value());
    EXPECT_FALSE(afterACut.findForKey(keyOf(lastDay.addDays(1))).has_value());
}

} // namespace
