#include "Penmark/Shell/Lifecycle/LoginLaunchSettings.h"

#include "Penmark/Shell/Lifecycle/PMKAutostartEntry.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The autostart entry as the test sets it up; it outlives the settings of each launch.
struct LoginItemState {
    bool enabled = false;
    bool failing = false;
};

class FakeLoginItem : public PMKLaunchesAtLogin {
public:
    explicit FakeLoginItem(LoginItemState& state) : state_(state) {}
    bool isEnabled() const override { return state_.enabled; }
    bool setEnabled(bool value, QString* failure) override {
        if (state_.failing) {
            *failure = QStringLiteral("the autostart folder is read-only");
            return false;
        }
        state_.enabled = value;
        return true;
    }

private:
    LoginItemState& state_;
};

class LoginLaunchSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }

    // A launch: the settings are read from the file again, as a new run of the program would.
    void launch(LoginLaunchSettings::Answer answer) {
        LoginLaunchSettings settings(
            PenmarkSettings(std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"))),
            std::make_unique<FakeLoginItem>(loginItem),
            [this, answer](const LoginLaunchSettings::Answered& answered) {
                ++questions;
                answered(answer);
            },
            [this](const QString& reason) { reports.append(reason); });
        settings.askIfNeeded();
    }
    bool remembered() const {
        return UserDefaults(folder.filePath("Penmark.conf"))
            .boolForKey(PenmarkSettings::didAskForLaunchSettingsKey);
    }

    QTemporaryDir folder;
    LoginItemState loginItem;
    int questions = 0;
    QStringList reports;
};

TEST_F(LoginLaunchSettingsTest, CancelIsRememberedAndTheQuestionNeverComesAgain) {
    launch(LoginLaunchSettings::Answer::cancel);
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(loginItem.enabled);
    EXPECT_TRUE(remembered());
}

TEST_F(LoginLaunchSettingsTest, AddSwitchesStartingAtLoginOnOnce) {
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    loginItem.enabled = false; // switched off later in the preferences: not asked again
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(remembered());
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(LoginLaunchSettingsTest, AlreadyOnIsNotAskedAndTheQuestionWaitsForALaunchThatFindsItOff) {
    loginItem.enabled = true;
    launch(LoginLaunchSettings::Answer::cancel);
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(remembered());

    loginItem.enabled = false;
    launch(LoginLaunchSettings::Answer::cancel);
    EXPECT_EQ(questions, 1);
}

TEST_F(LoginLaunchSettingsTest, AFailureToSwitchItOnIsReportedAndTheQuestionComesAgain) {
    loginItem.failing = true;
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    EXPECT_EQ(reports, QStringList{QStringLiteral("the autostart folder is read-only")});
    EXPECT_FALSE(remembered());

    loginItem.failing = false;
    launch(LoginLaunchSettings::Answer::addToLoginItems);
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(loginItem.enabled);
    EXPECT_TRUE(remembered());
}

// The alerts wait beside the running program: asking returns at once, the window is neither modal nor
// takes the keyboard, and the answer, when it comes, is acted on.
TEST_F(LoginLaunchSettingsTest, TheAlertsWaitWithoutBlockingAndTheAnswerIsActedOnWhenItComes) {
    const struct {
        const char* what;
        const char* press; // a button's object name, or empty for closing the window
        bool failing;
        bool enabled;
        bool remembered;
    } cases[] = {
        {"Start at Login", "addToLoginItems", false, true, true},
        {"Cancel", "cancel", false, false, true},
        // The program closes it as it quits: no answer, asked again at the next start.
        {"the window closed by the program", "", false, false, false},
        {"Start at Login, which fails", "addToLoginItems", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder.filePath("Penmark.conf"));
        loginItem = {false, c.failing};
        LoginLaunchSettings settings(
            PenmarkSettings(std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"))),
            std::make_unique<FakeLoginItem>(loginItem));
        settings.askIfNeeded();
        QMessageBox* alert = settings.questionAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->objectName(), "loginLaunchQuestion");
        EXPECT_EQ(alert->text(), "Start Penmark at login?");
        EXPECT_EQ(alert->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(alert->testAttribute(Qt::WA_ShowWithoutActivating));
        for (QPushButton* button : alert->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        }
        // Unanswered, nothing is decided yet.
        EXPECT_FALSE(remembered());
        if (*c.press != 0) {
            alert->findChild<QPushButton*>(c.press)->click();
        } else {
            alert->close();
        }
        EXPECT_FALSE(alert->isVisible());
        EXPECT_EQ(loginItem.enabled, c.enabled);
        EXPECT_EQ(remembered(), c.remembered);
        QMessageBox* failure = settings.failureAlert();
        ASSERT_EQ(failure != nullptr, c.failing);
        if (failure != nullptr) {
            EXPECT_TRUE(failure->isVisible());
            EXPECT_EQ(failure->windowModality(), Qt::NonModal);
            EXPECT_TRUE(failure->testAttribute(Qt::WA_ShowWithoutActivating));
            EXPECT_TRUE(failure->text().contains("the autostart folder is read-only"));
        }
    }
    // A start that ends with the question open asks again at the next start.
    QFile::remove(folder.filePath("Penmark.conf"));
    loginItem = {};
    {
        LoginLaunchSettings settings(
            PenmarkSettings(std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"))),
            std::make_unique<FakeLoginItem>(loginItem));
        settings.askIfNeeded();
        ASSERT_NE(settings.questionAlert(), nullptr);
    }
    EXPECT_FALSE(remembered());
}

} // namespace

namespace {

TEST_F(LoginLaunchSettingsTest, AddWritesTheAutostartEntryThatStartsThisProgram) {
    const QString autostart = folder.filePath("config/autostart");
    auto owned = std::make_unique<PMKAutostartEntry>(
        LoginItem(QStringLiteral("/opt/pen mark/bin/penmark"), autostart));
    const PMKAutostartEntry* entry = owned.get();
    LoginLaunchSettings settings(
        PenmarkSettings(std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"))), std::move(owned),
        [](const LoginLaunchSettings::Answered& answered) {
            answered(LoginLaunchSettings::Answer::addToLoginItems);
        },
        [](const QString&) {});
    settings.askIfNeeded();

    EXPECT_TRUE(entry->isEnabled());
    QFile file(QDir(autostart).filePath("penmark.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("/opt/pen mark/bin/penmark"));
}

TEST_F(LoginLaunchSettingsTest, AnEntryThatCannotBeWrittenIsReportedWithItsPath) {
    QFile blocker(folder.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
    blocker.close();
    auto entry = std::make_unique<PMKAutostartEntry>(
        LoginItem(QStringLiteral("/usr/bin/penmark"), folder.filePath("config/autostart")));
    LoginLaunchSettings settings(
        PenmarkSettings(std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"))), std::move(entry),
        [](const LoginLaunchSettings::Answered& answered) {
            answered(LoginLaunchSettings::Answer::addToLoginItems);
        },
        [this](const QString& reason) { reports.append(reason); });
    settings.askIfNeeded();

    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.front().contains("config/autostart/penmark.desktop"))
        << reports.front().toStdString();
    EXPECT_FALSE(remembered());
}

} // namespace
