#pragma once

// Makes a program stopped by an exception nobody caught (a broken invariant raised as a NamedException,
// or any other) say why in the log before it aborts: the exception's name and reason, or its what(), on a
// critical line, also written to standard error. Installed once by the program's start-up, right after
// the log; the handler it installs runs on the thread that stops the program.
class UncaughtExceptionLog {
public:
    static void install();
};
