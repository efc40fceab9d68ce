#pragma once

#include "Penmark/Shell/FileRecording/DailyFileRecording.h"

// The refresh of the file recording through file monitoring's entry point, which must have been
// bootstrapped. It ends when the store has done the work it started: the module's units of work run one
// after another on its store thread, so a unit of work queued behind the refresh ends after it, and one
// queued from that one's final block ends after the counts of the changed documents were stored. Without
// a document store in this run it ends at once. Main thread only.
DailyFileRecording::Refresh watchpanelFileRefresh();
