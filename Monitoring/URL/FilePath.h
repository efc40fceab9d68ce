#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// File names on Linux are bytes: most are UTF-8, some are not (a name from an older system, a copied
// archive). Qt decodes the bytes that are not UTF-8 to U+FFFD, so such a name no longer leads back to
// its file. These functions keep every name: a byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC80 + byte, which valid UTF-8 never gives, and is turned back into that byte on the
// way out. Every path the document library gives to the file system goes through encode().
// Any thread (stateless).
namespace Monitoring::FilePath {

// The bytes of a path for the system calls.
MONITORING_EXPORT QByteArray encode(const QString& path);
// A path from the file system's bytes; encode(decode(bytes)) == bytes for any bytes.
MONITORING_EXPORT QString decode(const QByteArray& bytes);
// The file URL of a path, its bytes percent-encoded as they are.
MONITORING_EXPORT QUrl url(const QString& path);
// The path of a local file URL, from its percent-encoded bytes; empty for any other URL.
MONITORING_EXPORT QString ofURL(const QUrl& url);

} // namespace Monitoring::FilePath
