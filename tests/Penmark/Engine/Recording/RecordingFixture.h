#pragma once

#include "Penmark/Engine/Applications/PMKKnowsRunningApplications.h"
#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Records/PMKInMemoryDataStore.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/PropertyList/PropertyListFile.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Penmark/Engine/Clock/FakeTime.h"
#include "tests/Support/ZoneScope.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The frontmost application is whatever the test says.
class FakeLister : public PMKKnowsRunningApplications {
public:
    PMKApplicationRef frontmostApplication() const override { return frontmost; }
    std::shared_ptr<PMKApplications> runningApplications() const override {
        return PMKApplications::applicationsWithSet(running);
    }
    PMKApplicationRef frontmost;
    std::vector<PMKApplicationRef> running;
};

// A store in memory that fails its writes while told to.
class FlakyStore : public PMKInMemoryDataStore {
public:
    bool store(const QVariantMap& entry) override { return !failing && PMKInMemoryDataStore::store(entry); }
    bool failing = false;
};

inline PMKApplicationRef app(const QString& identifier) {
    return PMKApplication::application(
        identifier + QStringLiteral(" App"), PMKApplicationId(identifier),
        PMKApplicationIcon::applicationIcon(IconImage::blank(QSize(16, 16)), identifier));
}

inline QVariantList counts(std::initializer_list<std::pair<int, quint64>> hourly) {
    QVariantList list(24, QVariant::fromValue<quint64>(0));
    for (const auto& [slot, count] : hourly) {
        list[slot] = QVariant::fromValue(count);
    }
    return list;
}

// The time zones every recording test runs in: without and with daylight saving, west and east of
// Greenwich, on half hours, and next to the date line.
inline auto recordingZones() {
    return ::testing::Values("UTC", "Europe/London", "America/New_York", "America/St_Johns", "Asia/Kolkata",
                             "Pacific/Kiritimati");
}

inline std::string zoneName(const ::testing::TestParamInfo<const char*>& zone) {
    return QString::fromLatin1(zone.param).replace(u'/', u'_').toStdString();
}

// Records in a private folder, registered as the default repositories, and a clock of the test's own
// in the system's time zone of the moment (in which day keys are made). The test starts in the given
// zone; ZoneScope::set moves it to another while it runs.
class RecordingFixture : public ::testing::Test {
protected:
    explicit RecordingFixture(const char* startZone) : zone(startZone) {}

    void SetUp() override {
        ensureApplication();
        PMKRepositories::setDefaultInstance(repositories);
    }
    void TearDown() override { PMKRepositories::resetDefaultInstance(); }

    QString file(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // What the records hold: the file, with the entry of its journal (the latest saves) over it.
    // The file as it stands once the changes begun (a removal, written on another thread) are written.
    QVariantMap contents(const QString& name) const {
        const auto store = repositories->dataStoreWithFileName(name);
        store->waitForChanges();
        return store->all();
    }
    QVariantMap dailyTotals() const { return contents(PMKRecordFileName::dailyTotals); }
    QVariantMap appRecords() const { return contents(PMKRecordFileName::appRecords); }
    void store(const QString& name, const QVariantMap& entry) {
        ASSERT_TRUE(repositories->dataStoreWithFileName(name)->store(entry));
    }
    // The stored counts of an application on a day.
    QVariantList appCounts(const QString& dayKey, const QString& identifier) const {
        for (const QVariant& element : appRecords().value(dayKey).toList()) {
            if (element.toMap().value("id").toString() == identifier) {
                return element.toMap().value("counts").toList();
            }
        }
        return {};
    }
    void watch(const std::vector<PMKApplicationRef>& applications) {
        ASSERT_TRUE(repositories->applicationRepository()->saveApplications(applications));
    }

    ZoneScope zone;
    QTemporaryDir folder;
    std::shared_ptr<PMKRepositories> repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), folder.path());
    FakeTime time{FakeTime::SystemZone{}};
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::shared_ptr<FakeLister> lister = std::make_shared<FakeLister>();
};
