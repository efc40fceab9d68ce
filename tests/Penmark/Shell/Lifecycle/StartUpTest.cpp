#include "Penmark/Engine/Applications/PMKKnowsRunningApplications.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Penmark/Shell/Lifecycle/AppDelegate.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString yes(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

class NoApplications : public PMKKnowsRunningApplications {
public:
    PMKApplicationRef frontmostApplication() const override { return nullptr; }
    std::shared_ptr<PMKApplications> runningApplications() const override {
        return PMKApplications::applicationsWithSet({});
    }
};

class FakeMonitor : public GlobalEventMonitor {
public:
    InputObservation addMonitor(InputEventMask, Handler) override {
        ++installed;
        return lifetime.observe([] {});
    }
    int installed = 0;
    InputObservation::Lifetime lifetime;
};

class FakeTrust : public AccessibilityTrust {
public:
    bool isProcessTrusted(bool) override { return true; }
    QString untrustedReason() const override { return {}; }
    InputObservation addChangeObserver(ChangeHandler) override {
        return lifetime.observe([] {});
    }
    InputObservation::Lifetime lifetime;
};

class NoInformationWindow : public ZQXPresentsAccessibilityInfo {
public:
    void presentInFront(const QString&) override {}
};

class NoRouter : public PMKRoutesModules {
public:
    void showHistory() override {}
    void showStatistics() override {}
    void showFileMonitoring() override {}
    void showPreferences() override {}
};

class NoLoginItem : public PMKLaunchesAtLogin {
public:
    bool isEnabled() const override { return false; }
    bool setEnabled(bool, QString*) override { return true; }
};

// Notes what the start-up and the end do, and in which order.
class StartUpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }

    class StatusBar : public PMKInstallsStatusItem {
    public:
        explicit StatusBar(StartUpTest& test) : test_(test) {}
        void presentStatusBarItem() override { test_.steps.append("status item shown"); }
        void removeFromStatusBar() override {
            test_.steps.append(test_.recording->isRecording() ? "status item removed while recording"
                                                              : "status item removed after recording");
        }
        void showDigest() override {}

    private:
        StartUpTest& test_;
    };

    PMKAppDependencies::Makers makers() {
        return {
            [this] {
                steps.append("router");
                return std::make_unique<NoRouter>();
            },
            [this] {
                steps.append("daemon");
                return std::make_unique<PMKUserInputDaemon>(PMKUserInputDaemon::Collaborators{
                    monitor, std::make_shared<FakeTrust>(), std::make_shared<NoInformationWindow>(), center});
            },
            [this] {
                steps.append(
                    QStringLiteral("file monitoring, daemon made: %1").arg(yes(steps.contains("daemon"))));
            },
            [this] {
                steps.append("recording");
                PMKStartDailyRecording::Collaborators collaborators;
                collaborators.recorder = std::make_unique<PMKRecorder>(
                    std::vector<PMKRecorder::Participant>{},
                    std::make_shared<PMKClock>(std::make_shared<MBXCalendarSupplier>()));
                collaborators.center = center;
                collaborators.repositories = repositories;
                collaborators.makeRunningApplicationLister = [] {
                    return std::make_shared<NoApplications>();
                };
                recording = std::make_shared<PMKStartDailyRecording>(std::move(collaborators));
                return recording;
            },
            [this](PMKAppDependencies& dependencies) {
                steps.append(QStringLiteral("status item made, recording: %1")
                                 .arg(yes(dependencies.dailyRecordingController()->isRecording())));
                return std::make_unique<StatusBar>(*this);
            }};
    }

    AppDelegate delegate() {
        return AppDelegate(
            {std::make_unique<LoginLaunchSettings>(
                 PenmarkSettings(std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"))),
                 std::make_unique<NoLoginItem>(),
                 [this](const LoginLaunchSettings::Answered&) {
                     // Left open: the start goes on without the answer.
                     steps.append("launch question, recording: " +
                                  yes(recording != nullptr && recording->isRecording()));
                 },
                 [](const QString&) {}),
             std::make_unique<PMKAppDependencies>(makers()), [this] {
                 steps.append(
                     QStringLiteral("update feed, typing observed: %1").arg(yes(monitor->installed > 0)));
             }});
    }

    QTemporaryDir folder;
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::shared_ptr<PMKRepositories> repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), folder.path());
    std::shared_ptr<FakeMonitor> monitor = std::make_shared<FakeMonitor>();
    std::shared_ptr<PMKStartDailyRecording> recording;
    QStringList steps;
};

TEST_F(StartUpTest, TheLaunchWiresEverythingInOrderAndStartsTheDaemonLast) {
    AppDelegate appDelegate = delegate();
    appDelegate.applicationDidFinishLaunching();

    EXPECT_EQ(steps, (QStringList{"router", "daemon", "file monitoring, daemon made: true", "recording",
                                  "status item made, recording: true", "status item shown",
                                  "update feed, typing observed: true", "launch question, recording: true"}));
    EXPECT_TRUE(appDelegate.appDependencies().hasAccessibilityPrivileges());
}

TEST_F(StartUpTest, TheEndRemovesTheStatusItemAndThenSavesTheDay) {
    AppDelegate appDelegate = delegate();
    appDelegate.applicationDidFinishLaunching();
    center->post(PMKWordCountDidIncreaseNotification);
    steps.clear();

    appDelegate.applicationWillTerminate();
    appDelegate.applicationWillTerminate();

    EXPECT_EQ(steps, QStringList{"status item removed while recording"});
    EXPECT_FALSE(recording->isRecording());
    EXPECT_TRUE(recording->unsavedRecordFiles().isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(PMKRecordFileName::dailyTotals)));
}

} // namespace
