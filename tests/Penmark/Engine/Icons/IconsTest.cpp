#include "Penmark/Engine/Icons/PMKApplicationIconRepository.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

IconImage iconOfSizes(std::initializer_list<int> points) {
    QList<QImage> representations;
    for (int size : points) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        representations.append(image);
    }
    return IconImage(representations);
}

class IconRepositoryTest : public ::testing::Test {
protected:
    QString folder() const { return dir.filePath("Penmark/application_icons"); }
    bool iconFileExists(const QString& identifier) const {
        return QFileInfo::exists(QDir(folder()).filePath(identifier + ".icns"));
    }
    std::shared_ptr<PMKApplicationIcons> iconsFor(const QStringList& identifiers) const {
        auto icons = PMKApplicationIcons::applicationIcons();
        for (const QString& identifier : identifiers) {
            icons->addApplicationIcon(PMKApplicationIcon::applicationIcon(iconOfSizes({16, 32}), identifier));
        }
        return icons;
    }

    QTemporaryDir dir;
    PMKApplicationIconRepository repository{PMKApplicationIconImageLoader::applicationIconImageLoaderFromPath(
        dir.filePath("Penmark/application_icons"))};
};

TEST_F(IconRepositoryTest, MissingIconGivesTheSharedOneByOnePointPlaceholder) {
    const auto icon = repository.applicationIconFor("org.example.Writer");
    EXPECT_EQ(icon, repository.missingIconFallback());
    EXPECT_EQ(icon->identifier(), "missing");
    EXPECT_EQ(icon->image().size(), QSizeF(1, 1));
    EXPECT_TRUE(icon->isPlaceholder());
    EXPECT_EQ(repository.applicationIconFor(QString()), nullptr);
}

TEST_F(IconRepositoryTest, StoredIconsComeBackWithAllSizesAndAreReplacedByLaterStores) {
    EXPECT_FALSE(QFileInfo::exists(folder()));
    ASSERT_TRUE(repository.saveApplicationIcons(iconsFor({"org.example.Writer", "Terminal"}).get()));
    EXPECT_TRUE(iconFileExists("Terminal"));

    auto loaded = repository.applicationIconFor("org.example.Writer");
    ASSERT_FALSE(loaded->isPlaceholder());
    EXPECT_EQ(loaded->identifier(), "org.example.Writer");
    EXPECT_EQ(loaded->image().representations().size(), 2);

    auto replacement = PMKApplicationIcons::applicationIcons();
    replacement->addApplicationIcon(
        PMKApplicationIcon::applicationIcon(iconOfSizes({64}), "org.example.Writer"));
    ASSERT_TRUE(repository.saveApplicationIcons(replacement.get()));
    loaded = repository.applicationIconFor("org.example.Writer");
    ASSERT_EQ(loaded->image().representations().size(), 1);
    EXPECT_EQ(loaded->image().size(), QSizeF(64, 64));
}

TEST_F(IconRepositoryTest, SavingSkipsRefusedIdentifiersAndStopsAtTheFirstFailedWrite) {
    EXPECT_FALSE(repository.saveApplicationIcons(nullptr));
    EXPECT_TRUE(repository.saveApplicationIcons(PMKApplicationIcons::applicationIcons().get()));
    EXPECT_FALSE(repository.saveApplicationIcons(iconsFor({"first", "../escape", "third"}).get()));
    EXPECT_TRUE(iconFileExists("first"));
    EXPECT_TRUE(iconFileExists("third"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Penmark/escape.icns")));

    // A write that fails (a folder stands where the file goes) stops the icons after it.
    ASSERT_TRUE(QDir(folder()).mkdir("blocked.icns"));
    EXPECT_FALSE(repository.saveApplicationIcons(iconsFor({"blocked", "fourth"}).get()));
    EXPECT_FALSE(iconFileExists("fourth"));
}

TEST_F(IconRepositoryTest, PlaceholdersAndEmptyImagesAreNeverWritten) {
    auto icons = iconsFor({"kept"});
    icons->addApplicationIcon(repository.missingIconFallback());
    icons->addApplicationIcon(PMKApplicationIcon::applicationIcon(IconImage(), "no-image"));
    EXPECT_TRUE(repository.saveApplicationIcons(icons.get()));
    EXPECT_TRUE(iconFileExists("kept"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{"kept.icns"});
}

TEST_F(IconRepositoryTest, IdentifiersNeverReachOutsideTheIconFolder) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile outside(dir.filePath("Penmark/outside.icns"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();

    const QStringList hostile = {
        "", "..", "../outside", "a/b", ".hidden", QStringLiteral("nul") + QChar(0) + "x", "/"};
    for (const QString& identifier : hostile) {
        auto icons = PMKApplicationIcons::applicationIcons();
        icons->addApplicationIcon(PMKApplicationIcon::applicationIcon(iconOfSizes({16}), identifier));
        EXPECT_FALSE(repository.saveApplicationIcons(icons.get())) << identifier.toStdString();
        EXPECT_TRUE(repository.applicationIconFor(identifier)->isPlaceholder()) << identifier.toStdString();
        EXPECT_FALSE(repository.removeApplicationIconFor(identifier)) << identifier.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Penmark/outside.icns")));
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(IconRepositoryTest, RemovingDeletesTheFileAndAnAbsentFileCountsAsRemoved) {
    ASSERT_TRUE(repository.saveApplicationIcons(iconsFor({"org.example.Writer"}).get()));
    EXPECT_TRUE(repository.removeApplicationIconFor("org.example.Writer"));
    EXPECT_FALSE(iconFileExists("org.example.Writer"));
    EXPECT_TRUE(repository.removeApplicationIconFor("org.example.Writer"));
    EXPECT_FALSE(repository.removeApplicationIconFor(QString()));
}

TEST_F(IconRepositoryTest, DamagedIconFilesGiveThePlaceholder) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile damaged(QDir(folder()).filePath("org.example.Writer.icns"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("icns\0\0\0\xff garbage", 17);
    damaged.close();
    EXPECT_TRUE(repository.applicationIconFor("org.example.Writer")->isPlaceholder());
}

TEST(IconRepositoryWithoutFolderTest, AFolderThatIsAFileStoresNothingAndLoadsPlaceholders) {
    PMKApplicationIconRepository nowhere(
        PMKApplicationIconImageLoader::applicationIconImageLoaderFromPath("/dev/null"));
    auto icons = PMKApplicationIcons::applicationIcons();
    icons->addApplicationIcon(PMKApplicationIcon::applicationIcon(iconOfSizes({16}), "a"));
    EXPECT_FALSE(nowhere.saveApplicationIcons(icons.get()));
    EXPECT_TRUE(nowhere.applicationIconFor("a")->isPlaceholder());

    PMKApplicationIconRepository unplaced(
        PMKApplicationIconImageLoader::applicationIconImageLoaderFromPath(QString()));
    EXPECT_FALSE(unplaced.saveApplicationIcons(icons.get()));
    EXPECT_FALSE(QFileInfo::exists("/a.icns"));
}

} // namespace
