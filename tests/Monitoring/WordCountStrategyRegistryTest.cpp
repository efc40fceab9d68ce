#include "Monitoring/File/WordCountStrategyRegistry.h"

#include "Monitoring/URL/LocalURL.h"
#include "tests/Support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace Monitoring;

namespace {

WordCountStrategy constant(std::uint64_t count) {
    return [count](const LocalURL&) {
        return FileWordCountValue::value(count);
    };
}

std::uint64_t countWith(const std::optional<WordCountStrategy>& strategy, const LocalURL& url) {
    return strategy ? (*strategy)(url).displayValue() : 999;
}

} // namespace

TEST(FileWordCountValueTest, UndeterminedShowsZeroButIsNoCount) {
    EXPECT_EQ(FileWordCountValue::undetermined().displayValue(), 0u);
    EXPECT_FALSE(FileWordCountValue::undetermined().hasValue());
    EXPECT_TRUE(FileWordCountValue::value(0).hasValue());
    EXPECT_NE(FileWordCountValue::value(0), FileWordCountValue::undetermined());
    EXPECT_EQ(FileWordCountValue::value(7).displayValue(), 7u);
}

TEST(WordCountStrategyRegistryTest, ExtensionsAreLowerCasedOnRegistrationAndLookup) {
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("Notes.TXT"));
    const QString bare = dir.filePath(QStringLiteral("README"));
    for (const auto& path : {notes, bare}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    WordCountStrategyRegistry registry;
    registry.registerWordCountStrategy(constant(1), QStringList{QStringLiteral("TXT"), QStringLiteral("Md")});
    QStringList supported = registry.supportedFileExtensions();
    supported.sort();
    EXPECT_EQ(supported, (QStringList{QStringLiteral("md"), QStringLiteral("txt")}));
    for (const auto* extension : {"txt", "TXT", "tXt"}) {
        EXPECT_TRUE(registry.wordCountStrategyForPathExtension(QString::fromLatin1(extension))) << extension;
    }
    EXPECT_EQ(countWith(registry.wordCountStrategyForURL(LocalURL(notes)), LocalURL(notes)), 1u);
    EXPECT_FALSE(registry.wordCountStrategyForURL(LocalURL(bare)));

    registry.registerWordCountStrategy(constant(2), QStringLiteral("txt"));
    EXPECT_EQ(countWith(registry.wordCountStrategyForPathExtension(QStringLiteral("TXT")), LocalURL(notes)),
              2u);

    registry.registerWordCountStrategy(constant(3), QStringList{});
    EXPECT_EQ(registry.supportedFileExtensions().size(), 2);

    registry.resetKnownStrategies();
    EXPECT_TRUE(registry.supportedFileExtensions().isEmpty());
    EXPECT_FALSE(registry.wordCountStrategyForPathExtension(QStringLiteral("txt")));
}

// A reader never sees the table between a reset and the registrations that follow it when the change is
// made with one replacement.
TEST(WordCountStrategyRegistryTest, ReplacementIsSeenWholeByConcurrentReaders) {
    WordCountStrategyRegistry registry;
    const WordCountStrategyRegistry::Strategies first{{QStringLiteral("txt"), constant(1)},
                                                      {QStringLiteral("md"), constant(1)}};
    const WordCountStrategyRegistry::Strategies second{{QStringLiteral("TXT"), constant(2)},
                                                       {QStringLiteral("text"), constant(2)}};
    registry.replaceKnownStrategies(first);

    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            const auto extensions = registry.supportedFileExtensions();
            if (extensions.size() != 2 || !extensions.contains(QStringLiteral("txt"))) {
                ++torn;
            }
            if (!registry.wordCountStrategyForPathExtension(QStringLiteral("Txt"))) {
                ++torn;
            }
        }
    });
    for (int i = 0; i < 2000; ++i) {
        registry.replaceKnownStrategies(i % 2 == 0 ? second : first);
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}
