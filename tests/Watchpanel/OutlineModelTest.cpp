#include "Ledgerline/Util/ServiceLocator.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/NonNilStringValueTransformer.h"
#include "Watchpanel/Window/TitleSortProxyModel.h"
#include "tests/Ledgerline/CoreData/StoreFixture.h"
#include "tests/Watchpanel/WatchpanelTestSupport.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Watchpanel;
using Monitoring::FileID;
using Monitoring::GroupID;
using WatchpanelTest::outline;

namespace {

// The outline of the window's table: group A with files of 10 and 5 words, group B without files, and an
// ungrouped file of 7 words; every change is checked by a model tester.
class OutlineModelTest : public testing::Test {
protected:
    void SetUp() override {
        WatchpanelTest::ensureApplication();
        locator->setErrorHandler(handler);
        Ledgerline::ServiceLocator::setSharedInstance(locator);
        model.replaceContent({{{a, QStringLiteral("A")},
                               {{ten, QStringLiteral("ten.txt"), 10}, {five, QStringLiteral("five.txt"), 5}}},
                              {{b, QStringLiteral("B")}, {}}},
                             {{seven, QStringLiteral("seven.txt"), 7}});
    }
    void TearDown() override { Ledgerline::ServiceLocator::resetSharedInstance(); }

    std::uint64_t countOfGroup(const GroupID& groupID) const {
        return model.indexOfGroup(groupID, FileMonitorTreeModel::wordsColumn)
            .data(FileMonitorTreeModel::sortRole)
            .toULongLong();
    }

    GroupID a, b;
    FileID ten, five, seven;
    FileMonitorTreeModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    std::shared_ptr<LedgerlineTest::RecordingHandler> handler =
        std::make_shared<LedgerlineTest::RecordingHandler>();
    std::shared_ptr<Ledgerline::ServiceLocator> locator = std::make_shared<Ledgerline::ServiceLocator>();
};

TEST_F(OutlineModelTest, GroupsComeFirstWithTheTotalsOfTheirFiles) {
    EXPECT_EQ(outline(model), QStringList({"A 15", "  ten.txt 10", "  five.txt 5", "B 0", "seven.txt 7"}));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Title");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Words");
    const QModelIndex words = model.indexOfGroup(a, FileMonitorTreeModel::wordsColumn);
    EXPECT_EQ(words.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(OutlineModelTest, ChangesKeepEveryGroupTotalRight) {
    model.replaceWordCount(12, ten);
    EXPECT_EQ(countOfGroup(a), 17u);

    model.showFileWordCount({seven, QStringLiteral("seven.txt"), 7}, b);
    EXPECT_EQ(countOfGroup(b), 7u);
    EXPECT_EQ(model.indexOfFile(seven).parent(), model.indexOfGroup(b));

    model.showFileWordCountOutsideGroup({five, QStringLiteral("five.txt"), 5});
    EXPECT_EQ(countOfGroup(a), 12u);
    EXPECT_EQ(outline(model), QStringList({"A 12", "  ten.txt 12", "B 7", "  seven.txt 7", "five.txt 5"}));

    model.hideFileWordCountOfID(ten);
    EXPECT_EQ(countOfGroup(a), 0u);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(OutlineModelTest, AFileMovedIntoAGroupNotShownStaysAndIsReported) {
    const GroupID unknown;
    model.showFileWordCount({seven, QStringLiteral("seven.txt"), 7}, unknown);
    model.showFileWordCount({FileID(), QStringLiteral("new.txt"), 3}, unknown);

    EXPECT_EQ(outline(model), QStringList({"A 15", "  ten.txt 10", "  five.txt 5", "B 0", "seven.txt 7"}));
    const QString report =
        QStringLiteral("Program fault:\n Group doesn't exist in view: ") + unknown.identifier();
    EXPECT_EQ(handler->reports(), QStringList({report, report}));
    // The report names the function it came from, as the compiler spells it.
    EXPECT_TRUE(handler->functions().value(0).contains("FileMonitorTreeModel::nextPlaceInGroup("))
        << handler->functions().value(0).toStdString();
}

TEST_F(OutlineModelTest, AGroupShownAgainKeepsOneRowWithItsNewTitle) {
    model.showGroup({b, QStringLiteral("B, renamed")});
    model.showGroup({GroupID(), QStringLiteral("C")});

    EXPECT_EQ(outline(model),
              QStringList({"A 15", "  ten.txt 10", "  five.txt 5", "B, renamed 0", "seven.txt 7", "C 0"}));
}

TEST_F(OutlineModelTest, ARemovedGroupLeavesItsFilesAtTheTopLevel) {
    model.hideGroupOfID(a);
    model.hideGroupOfID(GroupID());

    EXPECT_EQ(outline(model), QStringList({"B 0", "seven.txt 7", "ten.txt 10", "five.txt 5"}));
    model.replaceWordCount(11, ten);
    EXPECT_EQ(model.indexOfFile(ten, 1).data(FileMonitorTreeModel::sortRole).toULongLong(), 11u);
}

TEST_F(OutlineModelTest, AFileShownOutsideGroupsIsAddedOnceAndUpdatedAfterwards) {
    const FileID added;
    model.showFileWordCountOutsideGroup({added, QStringLiteral("empty.txt"), 0});
    model.showFileWordCountOutsideGroup({added, QStringLiteral("empty.txt"), 4});
    model.showFileWordCount({added, QStringLiteral("empty.txt"), 4}, a);

    EXPECT_EQ(outline(model),
              QStringList({"A 19", "  ten.txt 10", "  five.txt 5", "  empty.txt 4", "B 0", "seven.txt 7"}));
}

TEST_F(OutlineModelTest, AGroupTotalStopsAtTheLargestCount) {
    constexpr auto largest = std::numeric_limits<std::uint64_t>::max();
    model.replaceWordCount(largest - 1, ten);
    EXPECT_EQ(countOfGroup(a), largest);
}

TEST_F(OutlineModelTest, EventsForRowsNotShownChangeNothing) {
    model.replaceWordCount(99, FileID());
    model.hideFileWordCountOfID(FileID());
    model.hideGroupOfID(GroupID());
    EXPECT_EQ(outline(model), QStringList({"A 15", "  ten.txt 10", "  five.txt 5", "B 0", "seven.txt 7"}));
}

// Each kind of row shows one icon, the same at every painting and after a reload: an icon made anew at
// every call filled Qt's pixmap cache a little more at each showing of the window.
TEST_F(OutlineModelTest, RowsOfAKindShareOneIconAcrossPaintingsAndReloads) {
    const auto iconOf = [](const QModelIndex& index) {
        return index.data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    model.replaceUnreadableReason(QStringLiteral("damaged"), five);
    const qint64 group = iconOf(model.indexOfGroup(a));
    const qint64 document = iconOf(model.indexOfFile(ten));
    const qint64 unreadable = iconOf(model.indexOfFile(five));
    EXPECT_NE(group, document);
    EXPECT_NE(unreadable, document);
    model.replaceContent({{{a, QStringLiteral("A")},
                           {{ten, QStringLiteral("ten.txt"), 10}, {five, QStringLiteral("five.txt"), 5}}},
                          {{b, QStringLiteral("B")}, {}}},
                         {{seven, QStringLiteral("seven.txt"), 7}});
    const std::pair<QModelIndex, qint64> rows[] = {{model.indexOfGroup(a), group},
                                                   {model.indexOfGroup(b), group},
                                                   {model.indexOfFile(ten), document},
                                                   {model.indexOfFile(seven), document},
                                                   {model.indexOfFile(five), unreadable}};
    for (const auto& [index, icon] : rows) {
        EXPECT_EQ(iconOf(index), icon) << index.data().toString().toStdString();
        EXPECT_EQ(iconOf(index), icon) << "painted again";
    }
}

TEST(TitleSortProxyModelTest, GroupsFirstThenTitlesWithoutRegardToCaseAndNumbersByValue) {
    WatchpanelTest::ensureApplication();
    FileMonitorTreeModel model;
    TitleSortProxyModel proxy;
    proxy.setSourceModel(&model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.sort(FileMonitorTreeModel::titleColumn, Qt::AscendingOrder);
    model.replaceContent({{{GroupID(), QStringLiteral("zeta")}, {}}},
                         {{FileID(), QStringLiteral("beta.txt"), 2},
                          {FileID(), QStringLiteral("Chapter 10.md"), 1},
                          {FileID(), QStringLiteral("Alpha.txt"), 3},
                          {FileID(), QStringLiteral("chapter 2.md"), 9}});
    model.showFileWordCountOutsideGroup({FileID(), QStringLiteral("Aardvark.txt"), 4});

    EXPECT_EQ(outline(proxy), QStringList({"zeta 0", "Aardvark.txt 4", "Alpha.txt 3", "beta.txt 2",
                                           "chapter 2.md 9", "Chapter 10.md 1"}));
    proxy.sort(FileMonitorTreeModel::wordsColumn, Qt::DescendingOrder);
    EXPECT_EQ(outline(proxy), QStringList({"zeta 0", "chapter 2.md 9", "Aardvark.txt 4", "Alpha.txt 3",
                                           "beta.txt 2", "Chapter 10.md 1"}));
}

TEST(NonNilStringValueTransformerTest, AnAbsentTitleBecomesEmptyText) {
    EXPECT_EQ(NonNilStringValueTransformer::transformedValue(QVariant()), QVariant(QString()));
    EXPECT_EQ(NonNilStringValueTransformer::transformedValue(QStringLiteral("Draft")), QVariant("Draft"));
}

} // namespace
