// The writer of the record kill test (record_kill_test.py): runs the day's recording over a records
// folder and saves after every few words, without pause, until it is killed.
//
// Usage: RecordKillWriter FOLDER JOURNAL
// At start it removes what interrupted saves left, as Penmark does, writes a history of past days when
// the folder is new, starts recording and prints "started <leftovers removed>". It then waits for a line
// on its input before saving, so that the folder can be examined as the start left it. Before every save
// it appends "save <today's total> <today's words in the watched application>" to the journal. After every
// other save it folds the day records' journals into their files, as a quit does, so that kills also cut
// folds short. The history's days also hold an application that is not watched; as it begins saving, each
// run removes that application from every day (on another thread, as the watch list's removal does), or
// puts it back into every day when the run before removed it, so that kills also land in the middle of
// such changes.

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Platform/PropertyList/PropertyListTail.h"
#include "Platform/Workspace/FakeWorkspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <string>
#include <unistd.h>

namespace {

const QString watched = QStringLiteral("org.example.Writer");
const QString unwatched = QStringLiteral("org.example.Removed");
constexpr int historyDays = 1000;

class NoAlarms : public PMKAlarmFactory {
public:
    std::unique_ptr<PMKTimeable> quicksavingAlarm() const override { return nullptr; }
    std::unique_ptr<PMKTimeable> hourAlarm() const override { return nullptr; }
    std::unique_ptr<PMKTimeable> wakeDetector() const override { return nullptr; }
};

class WriterInFront : public PMKKnowsRunningApplications {
public:
    explicit WriterInFront(PMKApplicationRef writer) : writer_(std::move(writer)) {}
    PMKApplicationRef frontmostApplication() const override { return writer_; }
    std::shared_ptr<PMKApplications> runningApplications() const override {
        return PMKApplications::applicationsWithSet({writer_});
    }

private:
    PMKApplicationRef writer_;
};

// The counts of a past day: every slot holds a number made from the day, so the checker can tell them.
QVariantList historyCounts(int daysBack) {
    QVariantList counts;
    for (int slot = 0; slot < 24; ++slot) {
        counts.append(quint64((daysBack * 7 + slot) % 97));
    }
    return counts;
}

void writeHistory(PMKRepositories& repositories) {
    QVariantMap totals;
    QVariantMap applications;
    const QDate today = QDate::currentDate();
    for (int back = 1; back <= historyDays; ++back) {
        const QString key = today.addDays(-back).toString(PMKIsoFormatter::format());
        totals.insert(key, historyCounts(back));
        applications.insert(key,
                            QVariantList{QVariantMap{{"id", watched}, {"counts", historyCounts(back)}},
                                         QVariantMap{{"id", unwatched}, {"counts", historyCounts(back)}}});
    }
    if (!repositories.dailyTotalRecordRepository()->dataStore()->storeEntries(totals) ||
        !repositories.dailyAppRecordRepository()->dataStore()->storeEntries(applications)) {
        std::fprintf(stderr, "could not write the history\n");
        std::exit(2);
    }
}

bool note(int journal, const QByteArray& line) {
    return ::write(journal, line.constData(), size_t(line.size())) == line.size();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    spdlog::set_default_logger(spdlog::stderr_logger_st("writer")); // the output is for the test
    spdlog::set_level(spdlog::level::err);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER JOURNAL\n", argv[0]);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);
    const int journal = ::open(argv[2], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (journal < 0) {
        std::perror("journal");
        return 2;
    }

    PropertyListTail::setPieceSize(1);
    auto repositories = std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), folder);
    const int removed = repositories->removeLeftoversOfInterruptedSaves();
    const auto writer = PMKApplication::application(
        QStringLiteral("Writer"), PMKApplicationId(watched),
        PMKApplicationIcon::applicationIcon(IconImage::blank(QSize(16, 16)), watched));
    if (repositories->applicationRepository()->allApplications()->count() == 0) {
        if (!repositories->applicationRepository()->saveApplications({writer})) {
            std::fprintf(stderr, "could not write the watch list\n");
            return 2;
        }
        writeHistory(*repositories);
    }

    auto center = NotificationCenter::create();
    PMKStartDailyRecording::Collaborators collaborators;
    collaborators.recorder =
        std::make_unique<PMKRecorder>(std::vector<PMKRecorder::Participant>{},
                                      std::make_shared<PMKClock>(MBXCalendarSupplier::sharedInstance()));
    collaborators.center = center;
    collaborators.alarmFactory = std::make_unique<NoAlarms>();
    collaborators.repositories = repositories;
    const auto lister = std::make_shared<WriterInFront>(writer);
    collaborators.makeRunningApplicationLister = [lister] {
        return lister;
    };
    PMKStartDailyRecording recording(std::move(collaborators));
    recording.startRecording();

    std::printf("started %d\n", removed);
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    const auto totalStore = repositories->dailyTotalRecordRepository()->dataStore();
    const auto appStore = repositories->dailyAppRecordRepository()->dataStore();
    const QDate today = QDate::currentDate();
    const auto firstPastDay = appStore->findForKey(today.addDays(-1).toString(PMKIsoFormatter::format()));
    const bool wasRemoved = firstPastDay && firstPastDay->first().toList().size() == 1;
    const bool changing =
        wasRemoved ? appStore->changeEntries(
                         [today](const QString& key, const QVariant& day) -> std::optional<QVariant> {
                             const QDate date = QDate::fromString(key, PMKIsoFormatter::format());
                             QVariantList elements = day.toList();
                             if (!(date < today) || elements.size() != 1) {
                                 return std::nullopt;
                             }
                             elements.append(QVariantMap{{"id", unwatched},
                                                         {"counts", historyCounts(int(date.daysTo(today)))}});
                             return elements;
                         },
                         {})
                   : repositories->dailyAppRecordRepository()->removeAppRecordsOfApplication(
                         PMKApplicationId(unwatched));
    if (!changing) {
        std::fprintf(stderr, "the change of the past days could not begin\n");
        return 2;
    }
    for (bool fold = false;; fold = !fold) {
        const int words = int(QRandomGenerator::global()->bounded(1, 40));
        for (int i = 0; i < words; ++i) {
            center->post(PMKWordCountDidIncreaseNotification);
        }
        const auto scores = recording.dailyApplicationScores();
        const QByteArray line = QByteArray("save ") + QByteArray::number(recording.dailyTotalWordCount()) +
                                ' ' + QByteArray::number(scores.empty() ? 0 : scores.front()->count()) + '\n';
        if (!note(journal, line)) {
            return 2;
        }
        recording.recorder().save();
        if (fold) {
            if (!note(journal, "fold\n") || !totalStore->foldJournal() || !appStore->foldJournal() ||
                !note(journal, "folded\n")) {
                std::fprintf(stderr, "a fold failed\n");
                return 2;
            }
        }
    }
}
