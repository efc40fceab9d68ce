#pragma once

#include "Platform/PropertyList/FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>

// Bytes of an open file copied into memory of the program's own, mapped for them and given back to the
// system as soon as they go. Never the file's pages mapped: another program that cuts the file (a copy
// over it, a shell redirect, a sync tool) would stop this one at the next access to them. A file changed
// during the copy gives a mixture of its versions or fewer bytes; the caller compares the file's identity
// before and after.
// Any thread; one instance is used by one thread at a time.
class PMKFileBytes {
public:
    PMKFileBytes() = default;
    PMKFileBytes(const PMKFileBytes&) = delete;
    PMKFileBytes& operator=(const PMKFileBytes&) = delete;
    PMKFileBytes(PMKFileBytes&& other) noexcept;
    PMKFileBytes& operator=(PMKFileBytes&& other) noexcept;
    ~PMKFileBytes();

    // Copies length bytes of the open file from begin on; false when they cannot all be read (the file
    // got shorter, say).
    bool read(int fd, qint64 begin, qint64 length);

    // The whole of the regular file at path (not empty, within the size of a readable record file), when
    // it is that version of the file before and after the copy; false otherwise.
    bool readWholeFile(const QString& path, const FileIdentity& identity);
    // How many bytes are here.
    qint64 size() const { return qint64(length_); }

    // The bytes from begin (in the file) on, without a copy: good while these bytes are kept.
    QByteArray bytes(qint64 begin, qint64 length) const;
    // Whether the bytes from begin (in the file) to end are here.
    bool holds(qint64 begin, qint64 end) const;

private:
    void release();

    void* memory_ = nullptr;
    std::size_t length_ = 0;
    qint64 base_ = 0;
};
