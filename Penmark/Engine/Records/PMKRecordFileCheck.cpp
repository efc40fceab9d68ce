#include "Penmark/Engine/Records/PMKRecordFileCheck.h"

#include "Penmark/Engine/Records/PMKFileBytes.h"
#include "Platform/PropertyList/PrivateDirectory.h"
#include "Platform/PropertyList/PropertyListFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace {

struct Known {
    std::mutex mutex;
    std::condition_variable settled;
    // Per path: the version known sound; no entry when the file beside was not read yet.
    QHash<QString, std::optional<FileIdentity>> sound;
    QSet<QString> checking;
};

Known& known() {
    static Known shared;
    return shared;
}

QByteArray textOf(const FileIdentity& identity) {
    return QByteArray("penmark-checked 1\n") + QByteArray::number(identity.device) + ' ' +
           QByteArray::number(identity.inode) + ' ' + QByteArray::number(identity.size) + ' ' +
           QByteArray::number(identity.modifiedSeconds) + ' ' +
           QByteArray::number(identity.modifiedNanoseconds) + ' ' +
           QByteArray::number(identity.changedSeconds) + ' ' +
           QByteArray::number(identity.changedNanoseconds) + '\n';
}

std::optional<FileIdentity> identityIn(const QString& checkedPath) {
    QFile file(checkedPath);
    if (checkedPath.isEmpty()) {
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QList<QByteArray> lines = file.read(512).split('\n');
    if (lines.size() < 2 || lines.at(0) != "penmark-checked 1") {
        return std::nullopt;
    }
    const QList<QByteArray> fields = lines.at(1).split(' ');
    if (fields.size() != 7) {
        return std::nullopt;
    }
    std::array<bool, 7> read{};
    FileIdentity identity;
    identity.device = fields.at(0).toULongLong(&read[0]);
    identity.inode = fields.at(1).toULongLong(&read[1]);
    identity.size = fields.at(2).toLongLong(&read[2]);
    identity.modifiedSeconds = fields.at(3).toLongLong(&read[3]);
    identity.modifiedNanoseconds = fields.at(4).toLongLong(&read[4]);
    identity.changedSeconds = fields.at(5).toLongLong(&read[5]);
    identity.changedNanoseconds = fields.at(6).toLongLong(&read[6]);
    const bool ok = std::all_of(read.cbegin(), read.cend(), [](bool field) { return field; });
    return ok ? std::optional(identity) : std::nullopt;
}

// Written without a flush: a version it names after a crash is one that was written, or no version at all
// (a file cut short names none), and the record file itself is flushed by its own write.
void writeIdentity(const QString& checkedPath, const FileIdentity& identity) {
    if (checkedPath.isEmpty() || !PrivateDirectory::ensure(QFileInfo(checkedPath).absolutePath())) {
        return;
    }
    const QString temporary = checkedPath + QStringLiteral(".new");
    const QByteArray name = QFile::encodeName(temporary);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return;
    }
    const QByteArray text = textOf(identity);
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size());
    if (::close(fd) == 0 && written &&
        std::rename(name.constData(), QFile::encodeName(checkedPath).constData()) == 0) {
        return;
    }
    ::unlink(name.constData());
}

} // namespace

QString PMKRecordFileCheck::checkedPath(const QString& path) {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) {
        return {};
    }
    const QByteArray name = QCryptographicHash::hash(QFile::encodeName(QFileInfo(path).absoluteFilePath()),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(32);
    return QDir(cache).filePath(QStringLiteral("Penmark/records/%1-%2.checked")
                                    .arg(QFileInfo(path).fileName(), QString::fromLatin1(name)));
}

bool PMKRecordFileCheck::isKnownSound(const QString& path, const FileIdentity& identity) {
    auto& shared = known();
    {
        const std::lock_guard lock(shared.mutex);
        if (const auto it = shared.sound.constFind(path); it != shared.sound.cend()) {
            return *it == identity;
        }
    }
    const auto named = identityIn(checkedPath(path));
    const std::lock_guard lock(shared.mutex);
    shared.sound.insert(path, named);
    return named == identity;
}

void PMKRecordFileCheck::remember(const QString& path, const FileIdentity& identity) {
    auto& shared = known();
    {
        const std::lock_guard lock(shared.mutex);
        if (const auto it = shared.sound.constFind(path); it != shared.sound.cend() && *it == identity) {
            return;
        }
        shared.sound.insert(path, identity);
    }
    // One writer at a time: two threads' writes of the same temporary file would mix.
    static std::mutex writing;
    const std::lock_guard lock(writing);
    writeIdentity(checkedPath(path), identity);
}

PMKRecordFileIndex::Shared PMKRecordFileCheck::check(const QString& path) {
    const quint64 writesBefore = PMKRecordFileIndex::writes(path);
    const auto identity = FileIdentity::of(path);
    if (!identity || writesBefore % 2 != 0) {
        return nullptr;
    }
    if (isKnownSound(path, *identity)) {
        return PMKRecordFileIndex::current(path);
    }
    QElapsedTimer timer;
    timer.start();
    PMKFileBytes bytes;
    if (!bytes.readWholeFile(path, *identity)) {
        return nullptr;
    }
    const QByteArray document = bytes.bytes(0, bytes.size());
    auto index = PropertyListDictionaryIndex::scan(document);
    if (!index) {
        return nullptr;
    }
    for (const auto& entry : index->entries()) {
        if (!PropertyListDictionaryIndex::decodeEntry(bytes.bytes(entry.begin, entry.length), entry.key)) {
            spdlog::info("{}: the entry {} does not read", path.toStdString(), entry.key.toStdString());
            return nullptr;
        }
    }
    // Only a version that stood still while it was read, and is still the file, is known from now on.
    if (PMKRecordFileIndex::writes(path) != writesBefore || FileIdentity::of(path) != identity) {
        return nullptr;
    }
    spdlog::debug("checked {} days of {} in {} ms", index->entries().size(), path.toStdString(),
                  timer.elapsed());
    PMKRecordFileIndex::keep(path, {*identity, std::move(*index)});
    remember(path, *identity);
    return PMKRecordFileIndex::cached(path, *identity);
}

void PMKRecordFileCheck::checkElsewhere(const QString& path) {
    auto& shared = known();
    {
        const std::lock_guard lock(shared.mutex);
        if (shared.checking.contains(path)) {
            return;
        }
        shared.checking.insert(path);
    }
    QThreadPool::globalInstance()->start([path] {
        static_cast<void>(check(path));
        auto& over = known();
        const std::lock_guard lock(over.mutex);
        over.checking.remove(path);
        over.settled.notify_all();
    });
}

void PMKRecordFileCheck::waitForChecksElsewhere() {
    auto& shared = known();
    std::unique_lock lock(shared.mutex);
    shared.settled.wait(lock, [&] { return shared.checking.isEmpty(); });
}
