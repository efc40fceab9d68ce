#include "Penmark/Shell/Preferences/GeneralPreferencesViewController.h"
#include "Penmark/Shell/Preferences/RequiredPlainTextExtensionsAlert.h"
#include "Penmark/Shell/Preferences/ShowPreferences.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Support/WindowPictures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// File monitoring as the preferences see it: the change is stored later, in a turn of the event loop,
// and the extensions of monitored documents stay, as the real module does.
class FakeExtensionsModule : public PlainTextExtensionsModule {
public:
    QStringList currentPlainTextFileExtensions() override { return current; }
    QStringList reservedFileExtensions() override { return {"rtf", "rtfd", "doc", "docx"}; }
    void updateSupportedPlainTextFileExtensions(const QStringList& extensions,
                                                RequiredExtensionsHandler handler) override {
        updates.append(extensions);
        QMetaObject::invokeMethod(
            qApp,
            [this, extensions, handler] {
                QStringList required;
                for (const QString& used : inUse) {
                    if (!extensions.contains(used)) {
                        required.append(used);
                    }
                }
                current = extensions + required;
                if (!required.isEmpty()) {
                    handler(required);
                }
            },
            Qt::QueuedConnection);
    }

    QStringList current{"md", "txt"};
    QStringList inUse;
    QList<QStringList> updates;
};

class NoUpdater : public Updater {
public:
    QUrl feedURL() const override { return feed; }
    void setFeedURL(const QUrl& url) override { feed = url; }
    QUrl feed;
};

QSet<QString> asSet(const QStringList& list) {
    return {list.cbegin(), list.cend()};
}

class PreferencesWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        preferences = std::make_unique<ShowPreferences>(
            module, PenmarkSettings(defaults), center,
            LoginItem(QStringLiteral("/opt/Pen Mark/penmark"), LoginItem::standardAutostartFolder()),
            std::make_unique<UpdateFeedSettings>(
                PenmarkSettings(defaults),
                Infos{QVariantMap{{"PMKUpdateChannelURLRelease", "https://updates.penmark.test/release.xml"},
                                  {"PMKUpdateChannelURLBeta", "https://updates.penmark.test/beta.xml"}}},
                std::make_unique<PMKChangeUpdateFeed>(std::make_shared<NoUpdater>())),
            [this](const QStringList& kept, QWidget*) { alerts.append(kept); });
        preferences->showPreferences();
    }

    void TearDown() override {
        preferences.reset();
        qunsetenv("XDG_CONFIG_HOME");
    }

    SettingsWindowController& window() {
        return preferences->preferencesController().preferencesWindowController();
    }
    MonitoringPreferencesViewController& filesPane() {
        return preferences->preferencesController().monitoringPreferencesViewController();
    }
    QLineEdit& field() { return *filesPane().plainTextFileExtensionsTokenField(); }
    template <typename T> T& find(const QString& name) {
        T* found = window().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }
    void edit(const QString& text) {
        field().setText(text);
        filesPane().endEditing();
    }
    // The module's answer, then the hop of its handler to the main thread.
    static void drain() {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }

    QTemporaryDir home;
    FakeExtensionsModule module;
    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>(home.filePath("Penmark.conf"));
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    QList<QStringList> alerts;
    std::unique_ptr<ShowPreferences> preferences;
};

TEST_F(PreferencesWindowTest, NewTokensAreStoredLowerCaseAndCaseVariantsOrReservedOnesRefused) {
    EXPECT_EQ(field().text(), "md, txt");
    EXPECT_FALSE(filesPane().refusedExtensionsLabel()->isVisibleTo(&filesPane()));
    // Commas and white space part the words; "-", "_" and "+" belong to them.
    edit("md, txt, TXT, Org\tRTF  *.Tex,.fountain my-notes_v2 C++ docx bad/ext");

    ASSERT_EQ(module.updates.size(), 1);
    EXPECT_EQ(asSet(module.updates.first()),
              (QSet<QString>{"md", "txt", "org", "tex", "fountain", "my-notes_v2", "c++"}));
    EXPECT_EQ(field().text(), "c++, fountain, md, my-notes_v2, org, tex, txt")
        << "the refused words leave the field at once";
    // What was left out is said beside the field, not only in the log.
    EXPECT_TRUE(filesPane().refusedExtensionsLabel()->isVisibleTo(&filesPane()));
    EXPECT_TRUE(filesPane().refusedExtensionsLabel()->text().startsWith("Left out: RTF, docx, bad/ext."))
        << filesPane().refusedExtensionsLabel()->text().toStdString();
    drain();
    EXPECT_TRUE(alerts.isEmpty());

    edit("md, txt");
    EXPECT_FALSE(filesPane().refusedExtensionsLabel()->isVisibleTo(&filesPane()));
}

TEST_F(PreferencesWindowTest, RemovedExtensionStillInUseComesBackAndTheAlertNamesIt) {
    module.current = {"markdown", "md", "txt"};
    module.inUse = {"markdown"};
    preferences->showPreferences();
    edit("md, txt");

    EXPECT_EQ(asSet(module.updates.last()), (QSet<QString>{"md", "txt"}));
    drain();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first(), QStringList{"markdown"});
    EXPECT_EQ(field().text(), "markdown, md, txt");
    EXPECT_FALSE(filesPane().tokensDidChange());
}

TEST_F(PreferencesWindowTest, FieldReloadsAlsoWhenNoExtensionWasKept) {
    edit("txt, RTF");
    EXPECT_EQ(module.updates.size(), 1);
    drain();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(field().text(), "txt");
}

TEST_F(PreferencesWindowTest, ClosingStoresOnlyAnEditStillUnderWay) {
    window().close();
    EXPECT_TRUE(module.updates.isEmpty());

    preferences->showPreferences();
    field().setText("txt, md, text"); // typed, not yet ended
    window().close();
    ASSERT_EQ(module.updates.size(), 1);
    EXPECT_EQ(asSet(module.updates.first()), (QSet<QString>{"md", "txt", "text"}));
    window().close();
    EXPECT_EQ(module.updates.size(), 1) << "a second close has nothing new to store";
}

TEST_F(PreferencesWindowTest, GeneralPaneWritesEachSettingAtOnceAndLaunchAtLoginFollowsTheBox) {
    auto& login = find<QCheckBox>("loginLaunchCheckbox");
    const QString autostart = home.filePath("config/autostart/penmark.desktop");
    EXPECT_FALSE(login.isChecked());
    login.click();
    EXPECT_TRUE(QFile::exists(autostart));
    login.click();
    EXPECT_FALSE(QFile::exists(autostart));
    login.click();
    EXPECT_TRUE(QFile::exists(autostart));
    EXPECT_TRUE(login.isChecked());

    auto& ask = find<QCheckBox>("askForRemovalPermissionCheckbox");
    EXPECT_TRUE(ask.isChecked());
    ask.click();
    EXPECT_EQ(defaults->objectForKey("PMKAskForConfirmationOnAppRemoval"), QVariant(false));

    int totalChanges = 0;
    auto token = center->addObserver(PMKShowTotalInStatusMenuChangedNotification, nullptr,
                                     [&](const Notification&) { ++totalChanges; });
    auto& total = find<QCheckBox>("showCountInStatusBarCheckbox");
    EXPECT_TRUE(total.isChecked());
    total.click();
    EXPECT_FALSE(defaults->boolForKey(PenmarkSettings::showTotalInStatusMenuKey));
    EXPECT_EQ(totalChanges, 1);
}

TEST_F(PreferencesWindowTest, PanesSwitchByTheirButtonsAndTheWindowLooksRightInBothPalettes) {
    EXPECT_EQ(window().selectedPaneIdentifier(), "prefs.general");
    for (const bool dark : {false, true}) {
        // As a dark desktop theme does: the whole program's palette.
        QApplication::setPalette(dark ? WindowPictures::darkPalette()
                                      : QApplication::style()->standardPalette());
        const QString suffix = dark ? "-dark" : "-light";
        for (const QString pane : {"prefs.general", "prefs.monitoring", "prefs.update"}) {
            find<QAbstractButton>("pane." + pane).click();
            EXPECT_EQ(window().selectedPaneIdentifier(), pane);
            WindowPictures::keep(window(), "preferences-" + pane.mid(6) + suffix);
        }
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
    RequiredPlainTextExtensionsAlert alert({"markdown", "<b>notes</b>"}, &window());
    EXPECT_EQ(alert.text(), "Required Plain Text Extensions");
    EXPECT_EQ(alert.informativeText(), "The following extensions were added back to the list because they "
                                       "are in use:\nmarkdown, <b>notes</b>");
    EXPECT_EQ(alert.textFormat(), Qt::PlainText);
    ASSERT_EQ(alert.buttons().size(), 1);
    EXPECT_EQ(alert.buttons().first()->text(), "Confirm");
    alert.show();
    WindowPictures::keep(alert, "preferences-required-extensions-alert");
    alert.hide();
    window().close();
    preferences->showPreferences();
    EXPECT_EQ(window().selectedPaneIdentifier(), "prefs.update") << "the pane chosen last";
}

} // namespace
