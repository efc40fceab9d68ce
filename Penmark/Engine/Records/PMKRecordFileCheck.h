#pragma once

#include "Penmark/Engine/Records/PMKRecordFileIndex.h"
#include "Platform/PropertyList/FileIdentity.h"

#include <QString>

// Which version of each record file is known to be sound: a dictionary in the plain layout, its keys in
// order, every entry readable. Only such a version is changed in place (a fold rewrites its end), and only
// in such a version does the end tell that a later day is not in the file. A version is known sound when
// this program read it whole and found it so, or wrote it itself from a sound one.
//
// The last version known sound is remembered in the cache folder ("Penmark/records/<name>-<hash of the
// path>.checked" in $XDG_CACHE_HOME: its identity, that is device, inode, size and change times), so that
// a start does not read years of days again to know it. Any other program's change to the file gives it
// another identity, which is not known until it is read whole again. Losing that file costs one such
// reading, nothing else.
// Any thread; what is known is locked.
class PMKRecordFileCheck {
public:
    // Whether this version of the file is known sound.
    static bool isKnownSound(const QString& path, const FileIdentity& identity);
    // Remembers a version written by this program from a sound one, or read whole and found sound.
    static void remember(const QString& path, const FileIdentity& identity);

    // Reads the file as it is now whole (every entry decoded) and answers its index, kept for the program,
    // when it is sound; nullptr when it is not, is missing, or changed while it was read.
    static PMKRecordFileIndex::Shared check(const QString& path);
    // On a thread of the pool: the file's index made and kept, and the file checked unless its version is
    // known sound already, so that the first window opening and the first fold find them. Nothing when one
    // is under way for the path.
    static void checkElsewhere(const QString& path);
    // Waits until no check started by checkElsewhere() is under way (tests, and the end of the program).
    static void waitForChecksElsewhere();

    // The file in the cache folder that names the record file's last version known sound; empty when
    // there is no cache folder.
    static QString checkedPath(const QString& path);
};
