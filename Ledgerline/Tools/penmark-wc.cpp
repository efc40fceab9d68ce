// penmark-wc FILE...: prints each file's word count, or "undetermined", as Penmark counts it.
//
// The strategy is chosen by the file's extension exactly as the file-monitoring window registers them:
// plain text for the plain-text extensions, rich text for "rtf", "rtfd" and "doc", Word for "docx".
// With --time, the milliseconds each count took follow the count. A file that cannot be counted prints
// "undetermined", with the reason on standard error, and the status is 1; a wrong command line ends with
// status 2; --help and --version print to standard output and end with status 0.

#include "Ledgerline/FileFormats/WordCountStrategies.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Monitoring/URL/LocalURL.h"
#include "PenmarkBuildInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason a file cannot be counted before any strategy reads it: it is not there, cannot be read, is
// a folder, or has an extension no strategy counts. Empty when a strategy can try it.
QString reasonNotCounted(const QString& path, bool hasStrategy) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::stat(name.constData(), &entry) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (S_ISDIR(entry.st_mode)) {
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    }
    if (::access(name.constData(), R_OK) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!hasStrategy) {
        return QStringLiteral("not a document Penmark counts (plain text, RTF, Word)");
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Reports and log lines go to standard error, the counts to standard output.
    spdlog::set_default_logger(spdlog::stderr_logger_mt("penmark-wc"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the word count of each file as Penmark counts it."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on command-line options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    const QCommandLineOption time(QStringLiteral("time"),
                                  QStringLiteral("Follows each count with the milliseconds it took."));
    parser.addOptions({help, version, time});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The documents to count."),
                                 QStringLiteral("FILE..."));
    if (!parser.parse(application.arguments())) {
        std::fprintf(stderr, "penmark-wc: %s\nTry 'penmark-wc --help' for more information.\n",
                     qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("penmark-wc (Penmark) %s\n", PenmarkBuildInfo::version);
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    const bool timed = parser.isSet(time);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "penmark-wc: no file given\nTry 'penmark-wc --help' for more information.\n");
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
        QString reason = reasonNotCounted(path, strategy.has_value());
        if (reason.isEmpty()) {
            Monitoring::FileWordCountValue value = (*strategy)(*url);
            if (value.hasValue()) {
                result = QString::number(value.displayValue());
            } else {
                reason = value.unreadableReason().isEmpty() ? QStringLiteral("it cannot be counted")
                                                            : value.unreadableReason();
            }
        }
        if (!reason.isEmpty()) {
            std::fprintf(stderr, "penmark-wc: %s: %s\n", qPrintable(argument), qPrintable(reason));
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
