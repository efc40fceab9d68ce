#include "DocumentFixtures.h"
#include "Ledgerline/FileFormats/WordCountStrategies.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Monitoring/URL/LocalURL.h"
#include "tests/Support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

using Monitoring::FileWordCountValue;

namespace {

TEST(WordCountStrategies, DefaultExtensionsInOrder) {
    EXPECT_EQ(Ledgerline::TextFilePathExtensions(), (QStringList{"txt", "md", "text", "mmd", "markdown"}));
}

// Registered as the file-monitoring window registers them, each strategy counts its kind of file at the
// location's current path.
TEST(WordCountStrategies, CountFilesThroughTheRegistry) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    Monitoring::WordCountStrategyRegistry registry;
    registry.registerWordCountStrategy(Ledgerline::txtFileWordCountStrategy(),
                                       Ledgerline::TextFilePathExtensions());
    registry.registerWordCountStrategy(Ledgerline::rtfFileWordCountStrategy(),
                                       QStringList{"doc", "rtf", "rtfd"});
    registry.registerWordCountStrategy(Ledgerline::docxFileWordCountStrategy(), QString("docx"));

    folder.write("Notes.MD", "# Title\n\nSome *notes* here.");
    folder.write("letter.rtf", R"({\rtf1\ansi Dear reader,\par thanks.})");
    Fixtures::writeDocx(folder.path("essay.docx"), "<w:p><w:r><w:t>An essay</w:t></w:r></w:p>");
    const struct {
        const char* name;
        std::uint64_t words;
    } files[] = {{"Notes.MD", 4}, {"letter.rtf", 3}, {"essay.docx", 2}};
    for (const auto& file : files) {
        auto url = Monitoring::LocalURL::fromPath(folder.path(file.name));
        ASSERT_TRUE(url);
        auto strategy = registry.wordCountStrategyForURL(*url);
        ASSERT_TRUE(strategy) << file.name;
        EXPECT_EQ((*strategy)(*url), FileWordCountValue::value(file.words)) << file.name;
    }

    // A file removed after its location was made is unreadable, with its reason, and reports nothing.
    auto gone = Monitoring::LocalURL::fromPath(folder.write("gone.txt", "x"));
    ASSERT_TRUE(gone);
    QFile::remove(folder.path("gone.txt"));
    const auto value = Ledgerline::txtFileWordCountStrategy()(*gone);
    EXPECT_EQ(value, FileWordCountValue::undetermined());
    EXPECT_FALSE(value.unreadableReason().isEmpty());
    EXPECT_TRUE(recorder->messages.empty());
}

} // namespace
