// penmark-wc FILE...: prints each file's word count, or "undetermined", as Penmark counts it.
//
// The strategy is chosen by the file's extension exactly as the file-monitoring window registers them:
// plain text for the plain-text extensions, rich text for "rtf", "rtfd" and "doc", Word for "docx".
// With --time, the milliseconds each count took follow the count.

#include "Ledgerline/FileFormats/WordCountStrategies.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Monitoring/URL/LocalURL.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Reports and log lines go to standard error, the counts to standard output.
    spdlog::set_default_logger(spdlog::stderr_logger_mt("penmark-wc"));

    QStringList arguments = application.arguments().mid(1);
    const bool timed = arguments.removeAll(QStringLiteral("--time")) > 0;
    if (arguments.isEmpty() || arguments.contains(QStringLiteral("--help"))) {
        std::fprintf(stderr, "usage: penmark-wc [--time] FILE...\n");
        return 2;
    }

    Monitoring::WordCountStrategyRegistry registry;
    registry.registerWordCountStrategy(Ledgerline::txtFileWordCountStrategy(),
                                       Ledgerline::TextFilePathExtensions());
    registry.registerWordCountStrategy(
        Ledgerline::rtfFileWordCountStrategy(),
        QStringList{QStringLiteral("doc"), QStringLiteral("rtf"), QStringLiteral("rtfd")});
    registry.registerWordCountStrategy(Ledgerline::docxFileWordCountStrategy(), QStringLiteral("docx"));

    int status = 0;
    for (const QString& argument : arguments) {
        const QString path = QFileInfo(argument).absoluteFilePath();
        std::optional<Monitoring::LocalURL> url = Monitoring::LocalURL::fromPath(path);
        std::optional<Monitoring::WordCountStrategy> strategy;
        if (url) {
            strategy = registry.wordCountStrategyForURL(*url);
        }
        QString result = QStringLiteral("undetermined");
        auto start = std::chrono::steady_clock::now();
        if (strategy) {
            Monitoring::FileWordCountValue value = (*strategy)(*url);
            if (value.hasValue()) {
                result = QString::number(value.displayValue());
            } else if (!value.unreadableReason().isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(value.unreadableReason()));
            }
        }
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (result == QStringLiteral("undetermined")) {
            status = 1;
        }
        if (timed) {
            std::printf("%s\t%.1f ms\t%s\n", qPrintable(result), milliseconds, qPrintable(argument));
        } else {
            std::printf("%s\t%s\n", qPrintable(result), qPrintable(argument));
        }
    }
    return status;
}
