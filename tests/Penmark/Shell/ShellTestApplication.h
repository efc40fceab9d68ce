#pragma once

#include <QApplication>

namespace ShellTestSupport {

// The widgets' application, made once and never ended: windows deleted later must not outlive it.
// Main thread only.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "penmark-shell-test";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        new QApplication(argc, argv);
    }
}

} // namespace ShellTestSupport
