// Writes the records of a long-used Penmark into a data folder, for the start-up benchmark: the daily
// totals and per-application counts of every day of the last DAYS days, and the watch list.
//
// Usage: StartupRecordsWriter DATA_FOLDER [DAYS] [APPLICATIONS]

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

QVariantList hourly(quint64 seed) {
    QVariantList counts;
    for (int slot = 0; slot < 24; ++slot) {
        counts.append(slot >= 8 && slot <= 20 ? (seed * 31 + quint64(slot) * 13) % 900 : quint64{0});
    }
    return counts;
}

QString applicationId(int index) {
    return QStringLiteral("org.example.Application%1").arg(index);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: StartupRecordsWriter DATA_FOLDER [DAYS] [APPLICATIONS]\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    const int days = arguments.size() > 2 ? arguments.at(2).toInt() : 365;
    const int applications = arguments.size() > 3 ? arguments.at(3).toInt() : 20;
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }

    QVariantMap totals;
    QVariantMap perApplication;
    const QDate today = QDate::currentDate();
    for (QDate day = today.addDays(-days); day < today; day = day.addDays(1)) {
        const QString key = day.toString(PMKIsoFormatter::format());
        QVariantList elements;
        QVariantList sum(24, QVariant::fromValue<quint64>(0));
        for (int a = 0; a < applications; ++a) {
            const QVariantList counts = hourly(quint64(day.toJulianDay()) * 7 + quint64(a));
            for (int slot = 0; slot < 24; ++slot) {
                sum[slot] = QVariant::fromValue(sum.at(slot).toULongLong() + counts.at(slot).toULongLong());
            }
            elements.append(QVariantMap{{"id", applicationId(a)}, {"counts", counts}});
        }
        totals.insert(key, sum);
        perApplication.insert(key, elements);
    }
    if (!PMKFilesystemDataStore(folder.filePath("word_count_stats.plist")).storeEntries(totals) ||
        !PMKFilesystemDataStore(folder.filePath("app_records.plist")).storeEntries(perApplication)) {
        std::fprintf(stderr, "cannot write the records in %s\n", qPrintable(folder.path()));
        return 1;
    }

    QString watchList =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n");
    for (int a = 0; a < applications; ++a) {
        watchList += QStringLiteral("\t<key>%1</key>\n\t<dict>\n\t\t<key>id</key>\n\t\t<string>%1</string>\n"
                                    "\t\t<key>name</key>\n\t\t<string>Application %2</string>\n\t</dict>\n")
                         .arg(applicationId(a))
                         .arg(a);
    }
    watchList += QStringLiteral("</dict>\n</plist>\n");
    QFile file(folder.filePath("applications.plist"));
    if (!file.open(QIODevice::WriteOnly) || file.write(watchList.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write the watch list\n");
        return 1;
    }
    std::printf("%d days of %d applications written to %s\n", days, applications, qPrintable(folder.path()));
    return 0;
}
