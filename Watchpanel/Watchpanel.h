#pragma once

#include "Watchpanel/WatchpanelExport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace Ledgerline {
class ErrorHandler;
}

// The program's only way into file monitoring. Call everything on the main thread, with a QApplication;
// bootstrapModule() first, once at launch: any other call before it stops the program.
namespace Watchpanel {

// Installs the error handler (whose alerts the user sees) and builds file monitoring over the store
// "FileWordCount.sqlite" in the folder, which is made (readable by the user only) when missing. A store
// file that cannot be used is kept aside as "FileWordCount.sqlite.damaged-<UTC time>" and a new one made;
// a store that stays busy leaves file monitoring off for this run. Either is told once in an alert that
// does not take the keyboard; the call never waits for the user. A second call changes nothing: neither
// the folder nor the handler.
WATCHPANEL_EXPORT void bootstrapModule(const QString& coreDataDirectoryPath,
                                       std::shared_ptr<Ledgerline::ErrorHandler> errorHandler);

// Whether file monitoring runs in this process: its store is open. Without it the window request shows
// why, and the refresh does nothing.
WATCHPANEL_EXPORT bool hasDocumentStore();

// Shows the file-monitoring window and reloads its content.
WATCHPANEL_EXPORT void showFileMonitoringWindow();

// Counts the monitored documents again and stores the counts that changed; returns at once.
WATCHPANEL_EXPORT void saveWordCountsForChangedFiles();

// Makes the extensions the ones counted as plain text. Extensions that monitored documents use stay; the
// handler hears them, on the main thread after the change was stored, when there is at least one.
WATCHPANEL_EXPORT void
updateSupportedPlainTextFileExtensions(const QStringList& extensions,
                                       std::function<void(const QStringList&)> requiredExtensionsHandler);

// The extensions counted as plain text, as stored.
WATCHPANEL_EXPORT QStringList currentPlainTextFileExtensions();

// The extensions of the document formats, which the plain-text list does not change.
WATCHPANEL_EXPORT QStringList reservedFileExtensions();

} // namespace Watchpanel
