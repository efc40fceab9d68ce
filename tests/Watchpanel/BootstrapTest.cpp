#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/FileFormats/WordCountStrategies.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Platform/Defaults/PenmarkSettings.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Watchpanel/Bootstrap/ApplicationBootstrapping.h"
#include "Watchpanel/Bootstrap/BootstrapFileMonitoring.h"
#include "Watchpanel/Bootstrap/Bootstrapped.h"
#include "Watchpanel/Bootstrap/DomainBootstrapping.h"
#include "Watchpanel/Bootstrap/LaunchFailure.h"
#include "Watchpanel/Bootstrap/StoreNotice.h"
#include "Watchpanel/Bootstrap/WordCountStrategyConfiguration.h"
#include "Watchpanel/Watchpanel.h"
#include "tests/Ledgerline/UseCases/UseCaseFixture.h"
#include "tests/Support/ThreadSanitizer.h"
#include "tests/Watchpanel/WatchpanelTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Watchpanel;

namespace {

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

const QStringList documentFormats = {"doc", "docx", "rtf", "rtfd"};

// The composition over a folder of its own, a settings file of its own and the shared locator and
// publisher, which every test leaves as it found them.
class BootstrapTest : public testing::Test {
protected:
    void SetUp() override { WatchpanelTest::ensureApplication(); }
    void TearDown() override {
        root.reset();
        Ledgerline::ServiceLocator::resetSharedInstance();
        Monitoring::DomainEventPublisher::resetSharedInstance();
    }

    std::unique_ptr<BootstrapFileMonitoring> makeRoot() {
        return std::make_unique<BootstrapFileMonitoring>(
            WindowDialogs{nullptr, nullptr, std::make_shared<WatchpanelTest::FakeAlertPanel>(),
                          std::make_shared<LedgerlineTest::FakeMissingFilesQuestion>(),
                          std::make_shared<WatchpanelTest::FakeFileViewer>()},
            defaults, Monitoring::DomainEventPublisher::sharedInstance());
    }
    QString dataFolder() const { return folder.filePath(QStringLiteral("data/Penmark")); }

    QTemporaryDir folder;
    std::shared_ptr<UserDefaults> defaults =
        std::make_shared<UserDefaults>(folder.filePath(QStringLiteral("Penmark.conf")));
    std::unique_ptr<BootstrapFileMonitoring> root;
};

TEST_F(BootstrapTest, ANewFolderIsMadeForTheUserAloneAndHoldsTheStore) {
    root = makeRoot();
    root->bootstrapModule(dataFolder());

    EXPECT_TRUE(root->didBootstrap());
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/FileWordCount.sqlite")));
    EXPECT_EQ(QFileInfo(dataFolder()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_NE(Ledgerline::ServiceLocator::sharedInstance()->managedObjectContext(), nullptr);
    EXPECT_NE(Ledgerline::ServiceLocator::sharedInstance()->monitorVendor(), nullptr);
    EXPECT_NE(Ledgerline::ServiceLocator::sharedInstance()->unmonitorableURLHandler(), nullptr);
}

TEST_F(BootstrapTest, AFirstLaunchCountsTheDefaultPlainTextExtensionsAndReservesTheDocumentFormats) {
    root = makeRoot();
    root->bootstrapModule(dataFolder());

    EXPECT_EQ(root->currentPlainTextFileExtensions(), QStringList({"txt", "md", "text", "mmd", "markdown"}));
    // The settings' default is the document library's own list of plain-text extensions.
    EXPECT_EQ(PenmarkSettings::defaultMonitoringTXTExtensions(), Ledgerline::TextFilePathExtensions());
    EXPECT_EQ(sorted(root->reservedFileExtensions()), documentFormats);
    EXPECT_EQ(sorted(root->strategyRegistry()->supportedFileExtensions()),
              sorted(documentFormats + QStringList({"txt", "md", "text", "mmd", "markdown"})));
}

struct StoredCase {
    QVariant stored;
    QStringList plainText;
};

class StoredExtensionsTest : public BootstrapTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredExtensionsTest, AStoredListIsReadElementByElement) {
    defaults->registerDefaults({});
    {
        QSettings settings(defaults->filePath(), QSettings::IniFormat);
        settings.setValue(PenmarkSettings::monitoringTXTExtensionsKey, GetParam().stored);
    }
    defaults = std::make_shared<UserDefaults>(defaults->filePath());
    root = makeRoot();
    root->bootstrapModule(dataFolder());

    EXPECT_EQ(root->currentPlainTextFileExtensions(), GetParam().plainText);
    for (const QString& extension : GetParam().plainText) {
        EXPECT_FALSE(root->reservedFileExtensions().contains(extension)) << extension.toStdString();
        EXPECT_TRUE(root->strategyRegistry()->wordCountStrategyForPathExtension(extension).has_value());
    }
    // The document formats keep their own strategies whatever the list says.
    for (const QString& extension : documentFormats) {
        EXPECT_TRUE(root->strategyRegistry()->wordCountStrategyForPathExtension(extension).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, StoredExtensionsTest,
                         testing::Values(StoredCase{QStringList({"TXT"}), {"txt"}},
                                         StoredCase{QVariantList({"txt", 5, "../x", "md"}), {"txt", "md"}},
                                         StoredCase{QStringLiteral("org"), {"org"}},
                                         StoredCase{QStringList({"rtf", "txt"}), {"rtf", "txt"}}));

TEST_F(BootstrapTest, AChangedListIsStoredAndCountedAtOnce) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    root = makeRoot();
    root->bootstrapModule(dataFolder());
    bool told = false;

    root->updateSupportedPlainTextFileExtensions({"txt", "Org"}, [&](const QStringList&) { told = true; });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return root->strategyRegistry()->wordCountStrategyForPathExtension("org").has_value(); }));
    WatchpanelTest::settle();

    EXPECT_FALSE(root->strategyRegistry()->wordCountStrategyForPathExtension("md").has_value());
    EXPECT_EQ(sorted(root->currentPlainTextFileExtensions()), QStringList({"org", "txt"}));
    EXPECT_EQ(sorted(UserDefaults(defaults->filePath())
                         .stringArrayForKey(PenmarkSettings::monitoringTXTExtensionsKey)),
              QStringList({"org", "txt"}));
    EXPECT_FALSE(told);
}

TEST_F(BootstrapTest, ThePartsFindOnlyWhatWasSetUpBeforeThem) {
    Bootstrapped none;
    try {
        none.component<DomainBootstrapping>(QStringLiteral("DomainBootstrapping"));
        FAIL() << "no error";
    } catch (const BootstrappingError& error) {
        EXPECT_EQ(error.componentName(), "DomainBootstrapping");
    }
    ApplicationBootstrapping application(std::make_shared<Monitoring::WordCountStrategyRegistry>(), {},
                                         *Monitoring::DomainEventPublisher::sharedInstance());
    EXPECT_THROW(application.bootstrap(none), BootstrappingError);
}

// The alerts the store notice shows: visible, not taking the keyboard and without a default button.
QList<QMessageBox*> storeNotices() {
    QList<QMessageBox*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->objectName() == QStringLiteral("storeNoticeAlert") && box->isVisible()) {
            shown << box;
        }
    }
    return shown;
}

void expectQuietAlert(QMessageBox& box) {
    EXPECT_TRUE(box.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(box.defaultButton(), nullptr);
    for (QAbstractButton* button : box.buttons()) {
        auto* push = qobject_cast<QPushButton*>(button);
        EXPECT_TRUE(push == nullptr || (!push->isDefault() && !push->autoDefault()));
    }
}

TEST_F(BootstrapTest, ADamagedStoreIsKeptAsideToldOnceAndFileMonitoringRunsOnANewOne) {
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    QFile damaged(dataFolder() + QStringLiteral("/FileWordCount.sqlite"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    root = makeRoot();
    root->bootstrapModule(dataFolder());

    EXPECT_TRUE(root->hasStore());
    const QStringList kept =
        QDir(dataFolder()).entryList({QStringLiteral("FileWordCount.sqlite.damaged-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const auto notices = storeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front()->text().contains(QStringLiteral("kept aside")));
    EXPECT_TRUE(notices.front()->informativeText().contains(kept.front()));
    expectQuietAlert(*notices.front());
    ASSERT_NE(Ledgerline::ServiceLocator::sharedInstance()->managedObjectContext(), nullptr);
    root->refreshWordCounts();
    EXPECT_EQ(storeNotices().size(), 1);
}

TEST_F(BootstrapTest, WithoutAStoreFileMonitoringIsOffForTheRunAndSaysSo) {
    // The data folder would have to be made inside a plain file.
    QFile blocker(folder.filePath(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    root = makeRoot();
    root->bootstrapModule(dataFolder());

    EXPECT_TRUE(root->didBootstrap());
    EXPECT_FALSE(root->hasStore());
    auto notices = storeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front()->text().contains(QStringLiteral("off until Penmark starts again")));
    expectQuietAlert(*notices.front());
    notices.front()->hide();
    root->refreshWordCounts();
    root->updateSupportedPlainTextFileExtensions({"org"}, [](const QStringList&) {});
    EXPECT_TRUE(root->strategyRegistry()->wordCountStrategyForPathExtension("org").has_value());
    root->showFileMonitoringWindow();
    EXPECT_EQ(storeNotices().size(), 1);
}

using BootstrapDeathTest = BootstrapTest;

TEST_F(BootstrapDeathTest, UsingFileMonitoringBeforeItsBootstrapStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    root = makeRoot();
    EXPECT_DEATH(root->showFileMonitoringWindow(), "before its bootstrap");
    EXPECT_DEATH(showFileMonitoringWindow(), "before its bootstrap");
}

TEST_F(BootstrapDeathTest, AFailedLaunchWithoutADisplayIsWrittenToStandardError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(showLaunchError(QStringLiteral("expectedComponentNotFound(DomainBootstrapping)")),
                 "Application launch failed. Please report to [^ ]+@[^ "
                 "]+\nexpectedComponentNotFound\\(DomainBootstrapping\\)");
}

// The entry points as the program calls them: one composition per process, over the standard settings
// file of the test's private home. It stays for the rest of the process, so the checks run in a process
// of their own and report through its exit code.
void checkEntryPoints() {
    WatchpanelTest::ensureApplication();
    QTemporaryDir folder;
    auto first = std::make_shared<LedgerlineTest::RecordingHandler>();
    auto second = std::make_shared<LedgerlineTest::RecordingHandler>();
    QStringList faults;
    auto check = [&](bool holds, const char* what) {
        if (!holds) {
            faults << QString::fromUtf8(what);
        }
    };

    bootstrapModule(folder.filePath(QStringLiteral("first")), first);
    bootstrapModule(folder.filePath(QStringLiteral("second")), second);

    check(QFileInfo::exists(folder.filePath(QStringLiteral("first/FileWordCount.sqlite"))), "store in first");
    check(!QFileInfo::exists(folder.filePath(QStringLiteral("second"))), "no second folder");
    check(Ledgerline::ServiceLocator::sharedErrorHandler() == first, "first handler kept");
    check(currentPlainTextFileExtensions() == QStringList({"txt", "md", "text", "mmd", "markdown"}),
          "default plain-text extensions");
    check(sorted(reservedFileExtensions()) == documentFormats, "document formats reserved");
    saveWordCountsForChangedFiles();
    showFileMonitoringWindow();
    WatchpanelTest::settle();
    check(first->reports().isEmpty(), "no reports");
    if (!faults.isEmpty()) {
        std::fprintf(stderr, "failed: %s\n", faults.join(", ").toUtf8().constData());
    }
    std::_Exit(faults.isEmpty() ? 0 : 1);
}

TEST(EntryPointsDeathTest, TheFirstBootstrapHoldsForTheWholeProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(checkEntryPoints(), testing::ExitedWithCode(0), "");
}

// A store this user may not write was left in place: the message says so, and never that it was damaged
// or kept aside.
TEST(StoreNoticeTest, AStoreThatCannotBeWrittenIsNotCalledDamaged) {
    Ledgerline::StoreOpening opening;
    opening.unwritable = true;
    opening.problem = QStringLiteral("the store can't be written (Permission denied): could not open");
    const QString message = StoreNotice::text(opening) + QLatin1Char('\n') + StoreNotice::details(opening);
    EXPECT_TRUE(message.contains(QStringLiteral("you may not write the store"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("It was left as it is."))) << message.toStdString();
    EXPECT_TRUE(message.contains(opening.problem));
    EXPECT_FALSE(message.contains(QStringLiteral("damaged"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("kept"))) << message.toStdString();
}

} // namespace
