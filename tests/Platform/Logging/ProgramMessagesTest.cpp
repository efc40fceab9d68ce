#include "Penmark/Engine/Counting/PMKDayFragmentIndex.h"
#include "Platform/Diagnostics/UncaughtExceptionLog.h"
#include "Platform/Logging/ApplicationLog.h"
#include "Platform/Logging/QtMessageLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

namespace {

// The program's start-up, as main does it, with the log in a temporary folder.
class ProgramMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    void TearDown() override {
        qInstallMessageHandler(nullptr);
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::null_sink_mt>()));
    }

    void startLogging() const {
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::null_sink_mt>()));
        ASSERT_EQ(ApplicationLog::install({home.path(), 7, false}), QString());
        QtMessageLog::install();
        UncaughtExceptionLog::install();
    }

    // Raised from a timer in the event loop, where the engine's code runs in the program, and caught by
    // nobody (noexcept stands for main's end here, as the death test would catch it).
    void startAndBreakAnInvariant() const noexcept {
        startLogging();
        int argc = 1;
        char name[] = "penmark";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        QTimer::singleShot(0, [] { PMKDayFragmentIndex(24); });
        QCoreApplication::exec();
    }

    QByteArray logText() const {
        spdlog::default_logger()->flush();
        QByteArray text;
        for (const QString& name : ApplicationLog::logFiles(home.path())) {
            QFile file(QDir(home.path()).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            text += file.readAll();
        }
        return text;
    }

    QTemporaryDir home;
};

TEST_F(ProgramMessagesTest, QtsOwnWarningsAndOurDebugLinesLandInTheLogFile) {
    startLogging();
    spdlog::set_level(spdlog::level::debug);
    QObject sender;
    QObject receiver;
    // Qt warns about a signal that does not exist, through qWarning.
    EXPECT_FALSE(QObject::connect(&sender, SIGNAL(noSuchSignal()), &receiver, SLOT(deleteLater())));
    qDebug() << "a debug line";
    spdlog::set_level(spdlog::level::info);

    const QByteArray log = logText();
    EXPECT_TRUE(log.contains(
        "[warning] qt.core.qobject.connect: QObject::connect: No such signal QObject::noSuchSignal()"))
        << log.data();
    EXPECT_TRUE(log.contains("[debug] a debug line")) << log.data();
}

TEST_F(ProgramMessagesTest, ABrokenEngineInvariantStopsTheProgramWithItsReasonInTheLog) {
    EXPECT_DEATH(startAndBreakAnInvariant(), "Program stopped: uncaught InvalidArgumentException: day "
                                             "fragment index can't be >=24");

    EXPECT_TRUE(logText().contains(
        "[critical] Program stopped: uncaught InvalidArgumentException: day fragment index can't be >=24"))
        << logText().data();
}

} // namespace
