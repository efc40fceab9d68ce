#pragma once

#include <QApplication>
#include <gtest/gtest.h>

// Makes the QApplication that widget tests need, once per test program.
inline void ensureTestApplication() {
    static int argc = 1;
    static char name[] = "penmark-test";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        new QApplication(argc, argv);
        // Windows whose deletion is still posted (deleteLater) go at the end of each test: left to the
        // program's end, Qt 6.8 carries it out after its thread data is gone, and crashes.
        class DeleteLaterFlush : public testing::EmptyTestEventListener {
            void OnTestEnd(const testing::TestInfo&) override {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        };
        testing::UnitTest::GetInstance()->listeners().Append(new DeleteLaterFlush);
    }
}
