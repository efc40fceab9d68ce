#include "Monitoring/File/FileID.h"
#include "Monitoring/Group/GroupID.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <unordered_set>

using namespace Monitoring;

namespace {
const QString upper = QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF");
const QString lower = QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff");
} // namespace

TEST(IdentifierTest, LowerCaseInputIsStoredUpperCaseAndEqualsTheUpperCaseForm) {
    const FileID fromLower(lower);
    const FileID fromUpper(upper);
    EXPECT_EQ(fromLower.identifier(), upper);
    EXPECT_EQ(fromLower, fromUpper);
    EXPECT_EQ(std::hash<FileID>()(fromLower), std::hash<FileID>()(fromUpper));
    EXPECT_EQ(fromLower.debugDescription(), upper);
    EXPECT_EQ(GroupID(lower).identifier(), upper);
    EXPECT_EQ(FileID(QUuid(lower)).identifier(), upper);
}

TEST(IdentifierTest, NewIdentifiersAreDistinctCanonicalUUIDs) {
    std::unordered_set<FileID> seen;
    for (int i = 0; i < 50; ++i) {
        const FileID id;
        const QString& text = id.identifier();
        ASSERT_EQ(text.size(), 36);
        for (int position : {9, 14, 19, 24}) {
            EXPECT_EQ(text.at(position - 1), u'-');
        }
        EXPECT_EQ(text, text.toUpper());
        EXPECT_TRUE(seen.insert(id).second);
    }
    EXPECT_NE(GroupID(), GroupID());
}

TEST(IdentifierTest, TextsThatAreNoCanonicalUUIDAreRefused) {
    for (const QString& text :
         {QString(), QStringLiteral("not a uuid"), QLatin1Char('{') + upper + QLatin1Char('}'),
          upper.left(35), upper + QLatin1Char('0'), QString(upper).replace(8, 1, u'x'),
          QString(upper).remove(u'-'), QStringLiteral("x' OR 1=1 --")}) {
        EXPECT_FALSE(FileID::fromString(text)) << text.toStdString();
        EXPECT_FALSE(GroupID::fromString(text)) << text.toStdString();
    }
}

TEST(IdentifierDeathTest, ANonUUIDStopsTheProgram) {
    EXPECT_DEATH((void)FileID{QString()}, "FileID needs a UUID");
    EXPECT_DEATH((void)FileID{QLatin1Char('{') + upper + QLatin1Char('}')}, "FileID needs a UUID");
    EXPECT_DEATH((void)GroupID{QStringLiteral("group")}, "GroupID needs a UUID");
}
