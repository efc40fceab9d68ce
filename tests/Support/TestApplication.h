#pragma once

#include <QApplication>

// Makes the QApplication that widget tests need, once per test program.
inline void ensureTestApplication() {
    static int argc = 1;
    static char name[] = "penmark-test";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        new QApplication(argc, argv);
    }
}
