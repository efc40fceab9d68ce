#pragma once

#include <QStringList>

// The process's home and base-directory variables made what the desktop's conventions expect, before Qt or
// the program reads them: a relative value of XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME,
// XDG_CACHE_HOME or XDG_RUNTIME_DIR is ignored (removed, so that the default is used), relative entries of
// XDG_DATA_DIRS and XDG_CONFIG_DIRS are left out, and an unset, empty or relative HOME is taken from the
// account's entry in the password database (Qt would answer "/" for it). Called once at the start, before
// any thread. Main thread only.
class XdgEnvironment {
public:
    // Answers what it changed, a line each ("XDG_DATA_HOME=data is relative: ignored").
    static QStringList settle();
};
