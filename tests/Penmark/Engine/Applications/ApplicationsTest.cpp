#include "Penmark/Engine/Applications/PMKApplicationFactory.h"
#include "Penmark/Engine/Applications/PMKApplicationPool.h"
#include "Penmark/Engine/Applications/PMKApplicationWhitelist.h"
#include "Penmark/Engine/Applications/PMKRunningApplicationBouncer.h"
#include "Penmark/Engine/Applications/PMKRunningApplicationLister.h"
#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

PMKApplicationRef app(const QString& identifier, const QString& name = QStringLiteral("Name")) {
    return PMKApplication::application(name, PMKApplicationId(identifier),
                                       PMKApplicationIcon::applicationIcon(IconImage(), identifier));
}

RunningApplication running(const QString& name, std::optional<QString> bundleId,
                           ActivationPolicy policy = ActivationPolicy::Regular) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return RunningApplication{name, std::move(bundleId), IconImage(image), policy, 1};
}

TEST(ApplicationTest, EqualityAndHashFollowTheIdentifierOnly) {
    const auto writer = app("org.example.Writer", "Writer");
    const auto renamed = app("org.example.Writer", "Renamed");
    EXPECT_EQ(*writer, *renamed);
    EXPECT_EQ(writer->hash(), renamed->hash());
    EXPECT_EQ(writer->hash(), std::hash<PMKApplicationId>{}(PMKApplicationId("org.example.Writer")) + 1337);
    EXPECT_FALSE(*writer == *app("org.example.Other", "Writer"));

    auto set = PMKApplications::applicationsWithSet({writer, renamed});
    EXPECT_EQ(set->count(), 1u);
    EXPECT_EQ(set->applicationWithId(PMKApplicationId("org.example.Writer"))->name(), "Writer");

    const auto copy = writer->copy();
    EXPECT_NE(copy.get(), writer.get());
    EXPECT_EQ(copy->name(), "Writer");
    EXPECT_EQ(copy->icon(), writer->icon());
}

TEST(ApplicationTest, PlainConstructionIsRefusedAndFormsAreAsStored) {
    // Refused when the program is built: an application without name, identifier and icon does not compile.
    static_assert(!std::is_default_constructible_v<PMKApplication>);
    const auto writer = app("org.example.Writer", "Writer");
    EXPECT_EQ(writer->dictionaryRepresentation().toMap(),
              (QVariantMap{{"id", "org.example.Writer"}, {"name", "Writer"}}));
    EXPECT_EQ(writer->description(), "PMKApplication: Writer (org.example.Writer)");
}

TEST(ApplicationsTest, RemovingAndLookingUpGoByIdentifier) {
    auto set = PMKApplications::applicationsWithSet({app("a"), app("b")});
    set->removeApplication(PMKApplicationId("absent"));
    EXPECT_EQ(set->count(), 2u);
    set->removeApplication(PMKApplicationId("a"));
    EXPECT_FALSE(set->contains(PMKApplicationId("a")));
    EXPECT_TRUE(set->contains(PMKApplicationId("b")));
    EXPECT_EQ(set->applicationWithId(PMKApplicationId("a")), nullptr);
    EXPECT_EQ(set->icons().count(), 1u);
}

class WhitelistTest : public ::testing::Test {
protected:
    void SetUp() override {
        token = center->addObserver({}, nullptr, [this](const Notification& n) { posts.push_back(n); });
    }
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    PMKApplicationWhitelist whitelist{PMKApplications::applications(), center};
    std::vector<Notification> posts;
    NotificationToken token;
};

TEST_F(WhitelistTest, AddingOneApplicationPostsOnceWithItsIdentifier) {
    whitelist.addApplication(app("a"));
    whitelist.addApplication(app("a", "Again"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].name, "Whitelist Did Add Application");
    EXPECT_EQ(posts[0].object, &whitelist);
    EXPECT_EQ(posts[0].userInfo, (QVariantMap{{"id", "a"}}));
    EXPECT_EQ(whitelist.applications()->applicationWithId(PMKApplicationId("a"))->name(), "Name");
}

TEST_F(WhitelistTest, AddingSeveralPostsOnceWithoutUserInfoUnlessTheListIsEmpty) {
    whitelist.addApplications({});
    EXPECT_TRUE(posts.empty());

    whitelist.addApplications({app("a"), app("b")});
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].userInfo.isEmpty());
    EXPECT_EQ(whitelist.applications()->count(), 2u);

    whitelist.addApplications({app("a"), app("b")});
    EXPECT_EQ(posts.size(), 2u);
    EXPECT_EQ(whitelist.applications()->count(), 2u);
}

TEST_F(WhitelistTest, RemovingPostsOnlyForAKnownApplication) {
    whitelist.addApplication(app("a"));
    posts.clear();
    whitelist.removeApplication(PMKApplicationId("absent"));
    EXPECT_TRUE(posts.empty());
    whitelist.removeApplication(PMKApplicationId("a"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].name, "Whitelist Did Remove Application");
    EXPECT_EQ(posts[0].userInfo, (QVariantMap{{"id", "a"}}));
    EXPECT_FALSE(whitelist.knows(PMKApplicationId("a")));
}

TEST_F(WhitelistTest, SplitsGivenApplicationsIntoKnownAndUnknownKeepingTheGivenObjects) {
    whitelist.addApplication(app("a", "Watched"));
    const auto givenA = app("a", "Running");
    const auto givenB = app("b");
    const auto given = PMKApplications::applicationsWithSet({givenA, givenB});
    const auto known = whitelist.knownApplicationsFrom(*given);
    const auto unknown = whitelist.unknownApplicationsFrom(*given);
    ASSERT_EQ(known->count(), 1u);
    EXPECT_EQ(known->applicationWithId(PMKApplicationId("a")), givenA);
    ASSERT_EQ(unknown->count(), 1u);
    EXPECT_EQ(unknown->applicationWithId(PMKApplicationId("b")), givenB);
}

class RunningApplicationsTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeWorkspace> workspace = std::make_shared<FakeWorkspace>();
    std::shared_ptr<PMKRunningApplicationLister> lister = std::make_shared<PMKRunningApplicationLister>(
        workspace,
        std::make_shared<PMKApplicationFactory>(std::make_shared<PMKApplicationIconRepository>(), workspace));
    std::shared_ptr<PMKApplicationWhitelist> whitelist = std::make_shared<PMKApplicationWhitelist>(
        PMKApplications::applicationsWithSet({app("org.example.Writer", "Watched")}),
        NotificationCenter::create());
    PMKRunningApplicationBouncer bouncer{lister, whitelist};
};

TEST_F(RunningApplicationsTest, FrontmostApplicationComesFromTheRunningProcess) {
    EXPECT_EQ(lister->frontmostApplication(), nullptr);

    workspace->frontmost = running("Terminal", std::nullopt);
    const auto terminal = lister->frontmostApplication();
    ASSERT_TRUE(terminal);
    EXPECT_EQ(terminal->identifier(), "Terminal");
    EXPECT_EQ(terminal->icon()->identifier(), "Terminal");
    EXPECT_EQ(terminal->icon()->image().size(), QSizeF(16, 16));

    workspace->frontmost = running("Writer (running)", QStringLiteral("org.example.Writer"));
    EXPECT_EQ(lister->frontmostApplication()->name(), "Writer (running)");
}

TEST_F(RunningApplicationsTest, BouncerLetsOnlyWatchedApplicationsThrough) {
    EXPECT_EQ(bouncer.frontmostApplication(), nullptr);
    workspace->frontmost = running("Terminal", std::nullopt);
    EXPECT_EQ(bouncer.frontmostApplication(), nullptr);
    workspace->frontmost = running("Writer", QStringLiteral("org.example.Writer"));
    ASSERT_TRUE(bouncer.frontmostApplication());
    EXPECT_EQ(bouncer.frontmostApplication()->name(), "Writer");

    workspace->running = {running("Writer", QStringLiteral("org.example.Writer")),
                          running("Terminal", std::nullopt)};
    const auto watched = bouncer.runningApplications();
    ASSERT_EQ(watched->count(), 1u);
    EXPECT_TRUE(watched->contains(PMKApplicationId("org.example.Writer")));
}

// A program without a desktop file is known by its window class, which KWin 5 lowercased and KWin 6 (like
// X11) reports as the program set it: the entry saved under one desktop is the same application under the
// other.
TEST_F(RunningApplicationsTest, AWatchedWindowClassMatchesWhateverItsCase) {
    whitelist->addApplication(app("penmarktesttwo"));
    workspace->frontmost = running("PenmarkTestTwo", QStringLiteral("PenmarkTestTwo"));
    const auto frontmost = bouncer.frontmostApplication();
    ASSERT_TRUE(frontmost);
    EXPECT_EQ(frontmost->identifier(), "penmarktesttwo"); // its words are recorded under the saved id
    // Nor is it offered for the list again.
    workspace->running = {running("PenmarkTestTwo", QStringLiteral("PenmarkTestTwo"))};
    EXPECT_EQ(bouncer.runningApplications()->count(), 1u);
    EXPECT_EQ(PMKApplicationPool(*whitelist, *lister).visibleButUnknownApplications().size(), 0u);
}

TEST_F(RunningApplicationsTest, OnlyRegularApplicationsAreListedAndThePoolOffersTheUnwatchedOnes) {
    workspace->running = {running("Writer", QStringLiteral("org.example.Writer")),
                          running("Panel", QStringLiteral("org.example.Panel"), ActivationPolicy::Accessory),
                          running("Daemon", std::nullopt, ActivationPolicy::Prohibited),
                          running("Terminal", std::nullopt)};
    const auto listed = lister->runningApplications();
    EXPECT_EQ(listed->count(), 2u);
    EXPECT_FALSE(listed->contains(PMKApplicationId("org.example.Panel")));

    const PMKApplicationPool pool(*whitelist, *lister);
    ASSERT_EQ(pool.knownApplications().size(), 1u);
    EXPECT_EQ(pool.knownApplications()[0]->name(), "Watched");
    ASSERT_EQ(pool.visibleButUnknownApplications().size(), 1u);
    EXPECT_EQ(pool.visibleButUnknownApplications()[0]->identifier(), "Terminal");
    EXPECT_EQ(pool.allApplications().size(), 2u);
    EXPECT_EQ(pool.applicationWithId(PMKApplicationId("org.example.Writer"))->name(), "Watched");
    EXPECT_EQ(pool.applicationWithId(PMKApplicationId("absent")), nullptr);
    EXPECT_TRUE(pool.debugDescription().startsWith("PMKApplicationPool:\nknown applications:\n"));

    workspace->running.clear();
    EXPECT_EQ(lister->runningApplications()->count(), 0u);
}

class ApplicationFactoryTest : public ::testing::Test {
protected:
    void writeFile(const QString& relative, const QByteArray& contents) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeWorkspace> workspace = std::make_shared<FakeWorkspace>();
    std::shared_ptr<PMKApplicationIconRepository> icons = std::make_shared<PMKApplicationIconRepository>(
        PMKApplicationIconImageLoader::applicationIconImageLoaderFromPath(dir.filePath("application_icons")));
    PMKApplicationFactory factory{icons, workspace};
};

TEST_F(ApplicationFactoryTest, DesktopFilesGiveTheirIdNameAndTheWorkspaceIcon) {
    writeFile("applications/org.example.Writer.desktop",
              "[Desktop Entry]\nType=Application\nName=Writer\nExec=touch /tmp/never\nIcon=writer\n");
    const QString path = dir.filePath("applications/org.example.Writer.desktop");
    workspace->fileIcons.insert(path, IconImage::blank(QSize(32, 32)));

    const auto writer = factory.createApplicationFromAppAtURL(path);
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->identifier(), "org.example.Writer");
    EXPECT_EQ(writer->name(), "Writer");
    EXPECT_EQ(writer->icon()->identifier(), "org.example.Writer");
    EXPECT_EQ(writer->icon()->image().size(), QSizeF(32, 32));
    EXPECT_FALSE(QFileInfo::exists("/tmp/never"));
}

TEST_F(ApplicationFactoryTest, DesktopFileWithoutNameUsesItsDisplayNameAndOthersGiveNothing) {
    writeFile("applications/nameless.desktop", "[Desktop Entry]\nType=Application\n");
    const auto nameless =
        factory.createApplicationFromAppAtURL(dir.filePath("applications/nameless.desktop"));
    ASSERT_TRUE(nameless);
    EXPECT_EQ(nameless->name(), "nameless");

    writeFile("applications/link.desktop", "[Desktop Entry]\nType=Link\nName=A\n");
    QDir().mkpath(dir.filePath("folder.desktop"));
    EXPECT_EQ(factory.createApplicationFromAppAtURL(QString()), nullptr);
    EXPECT_EQ(factory.createApplicationFromAppAtURL(dir.filePath("applications/link.desktop")), nullptr);
    EXPECT_EQ(factory.createApplicationFromAppAtURL(dir.filePath("folder.desktop")), nullptr);
    EXPECT_EQ(factory.createApplicationFromAppAtURL(dir.filePath("missing.desktop")), nullptr);
}

TEST_F(ApplicationFactoryTest, StoredDictionariesNeedBothStrings) {
    const auto writer =
        factory.reconstituteApplicationFrom({{"id", "org.example.Writer"}, {"name", "Writer"}});
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->name(), "Writer");
    EXPECT_EQ(writer->icon(), icons->missingIconFallback());

    for (const QVariantMap& bad : {QVariantMap{{"id", "a"}}, QVariantMap{{"name", "A"}}, QVariantMap{},
                                   QVariantMap{{"id", QVariantList{}}, {"name", "A"}}}) {
        try {
            factory.reconstituteApplicationFrom(bad);
            ADD_FAILURE() << "no exception";
        } catch (const NamedException& e) {
            EXPECT_EQ(e.name(), ExceptionName::internalInconsistency);
            EXPECT_EQ(e.reason(), "The applicationData dictionary provided does not conform to the expected "
                                  "structure or misses values.");
            EXPECT_EQ(e.userInfo().value("applicationData").toMap(), bad);
        }
    }
}

// Nothing falls back to the program's shared workspace or centre: a missing one is a programming error.
TEST(ApplicationsDeathTest, MissingWorkspaceOrCentreStopsTheProgram) {
    EXPECT_DEATH(PMKApplicationFactory(nullptr, nullptr), "without a workspace");
    EXPECT_DEATH(PMKRunningApplicationLister(nullptr), "without a workspace");
    EXPECT_DEATH(PMKApplicationWhitelist(nullptr, nullptr), "without a notification centre");
}

} // namespace
