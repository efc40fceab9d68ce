#pragma once

#include <QApplication>
#include <gtest/gtest.h>

namespace ShellTestSupport {

// The widgets' application, made once and never ended: windows deleted later must not outlive it.
// Main thread only.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "penmark-shell-test";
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

} // namespace ShellTestSupport
