#include "Penmark/Shell/Lifecycle/LoginLaunchSettings.h"

#include "Penmark/Shell/Lifecycle/PMKAutostartEntry.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FakeLoginItem : public PMKLaunchesAtLogin {
public:
    bool isEnabled() const override { return enabled; }
    bool setEnabled(bool value, QString* failure) override {
        if (failing) {
            *failure = QStringLiteral("the autostart folder is read-only");
            return false;
        }
        enabled = value;
        return true;
    }
    bool enabled = false;
    bool failing = false;
};

class LoginLaunchSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }

    // A launch: the settings are read from the file again, as a new run of the program would.
    void launch(LoginLaunchSettings::Answer answer) {
        LoginLaunchSettings settings(
            std::make_shared<UserDefaults>(folder.filePath("Penmark.conf")), loginItem,
            [this, answer] {
                ++questions;
                return answer;
            },
            [this](const QString& reason) { reports.append(reason); });
        settings.askIfNeeded();
    }
    bool remembered() const {
        return UserDefaults(folder.filePath("Penmark.conf")).boolForKey(LoginLaunchSettings::didAskKey);
    }

    QTemporaryDir folder;
    std::shared_ptr<FakeLoginItem> loginItem = std::make_shared<FakeLoginItem>();
    int questions = 0;
    QStringList reports;
};

TEST_F(LoginLaunchSettingsTest, CancelIsRememberedAndTheQuestionNeverComesAgain) {
    launch(LoginLaunchSettings::Answer::cancel);
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(loginItem->enabled);
    EXPECT_TRUE(remembered());
}

TEST_F(LoginLaunchSettingsTest, AddSwitchesStartingAtLoginOnOnce) {
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    loginItem->enabled = false; // switched off later in the preferences: not asked again
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(remembered());
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(LoginLaunchSettingsTest, AlreadyOnIsNotAskedAndTheQuestionWaitsForALaunchThatFindsItOff) {
    loginItem->enabled = true;
    launch(LoginLaunchSettings::Answer::cancel);
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(remembered());

    loginItem->enabled = false;
    launch(LoginLaunchSettings::Answer::cancel);
    EXPECT_EQ(questions, 1);
}

TEST_F(LoginLaunchSettingsTest, AFailureToSwitchItOnIsReportedAndTheQuestionComesAgain) {
    loginItem->failing = true;
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    EXPECT_EQ(reports, QStringList{QStringLiteral("the autostart folder is read-only")});
    EXPECT_FALSE(remembered());

    loginItem->failing = false;
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(loginItem->enabled);
    EXPECT_TRUE(remembered());
}

// Presses a button of the modal question by its name once it is shown.
void pressWhenShown(const QString& button) {
    QTimer::singleShot(0, [button] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->text(), "Add Penmark to login items?");
        alert->findChild<QPushButton*>(button)->click();
    });
}

TEST_F(LoginLaunchSettingsTest, TheAlertAnswersWhatWasPressed) {
    pressWhenShown(QStringLiteral("addToLoginItems"));
    EXPECT_EQ(LoginLaunchSettings::askWithAlert(), LoginLaunchSettings::Answer::addToLoginItems);
    pressWhenShown(QStringLiteral("cancel"));
    EXPECT_EQ(LoginLaunchSettings::askWithAlert(), LoginLaunchSettings::Answer::cancel);
}

} // namespace

namespace {

TEST_F(LoginLaunchSettingsTest, AddWritesTheAutostartEntryThatStartsThisProgram) {
    const QString entryPath = folder.filePath("config/autostart/penmark.desktop");
    auto entry = std::make_shared<PMKAutostartEntry>(QStringLiteral("/opt/pen mark/bin/penmark"), entryPath);
    LoginLaunchSettings settings(
        std::make_shared<UserDefaults>(folder.filePath("Penmark.conf")), entry,
        [] { return LoginLaunchSettings::Answer::addToLoginItems; }, [](const QString&) {});
    settings.askIfNeeded();

    EXPECT_TRUE(entry->isEnabled());
    QFile file(entryPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(contents.contains("\nExec=\"/opt/pen mark/bin/penmark\"\n")) << contents.toStdString();
    EXPECT_TRUE(contents.startsWith("[Desktop Entry]\n"));
    ASSERT_TRUE(entry->setEnabled(false, nullptr));
    EXPECT_FALSE(QFile::exists(entryPath));
}

TEST(PMKAutostartEntry, TheProgramPathIsQuotedForTheExecKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/penmark", R"("/usr/bin/penmark")"},
        {"/home/a b/penmark", R"("/home/a b/penmark")"},
        {"/x/$HOME`id`/p\"m", R"("/x/\\$HOME\\`id\\`/p\\"m")"},
        {"/x/a\\b", R"("/x/a\\\\b")"},
        {"/x/100%/p", R"("/x/100%%/p")"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(PMKAutostartEntry::quotedExecArgument(QString::fromUtf8(path)), QString::fromUtf8(expected))
            << path;
    }
}

TEST(PMKAutostartEntry, AnEntryTheUserSwitchedOffIsOff) {
    QTemporaryDir folder;
    const QString entryPath = folder.filePath("penmark.desktop");
    QFile file(entryPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nExec=penmark\nHidden=true\n");
    file.close();
    EXPECT_FALSE(PMKAutostartEntry(QStringLiteral("/usr/bin/penmark"), entryPath).isEnabled());
    EXPECT_FALSE(
        PMKAutostartEntry(QStringLiteral("/usr/bin/penmark"), folder.filePath("none.desktop")).isEnabled());
}

} // namespace
