#include "Platform/Bundle/Infos.h"

#include "PenmarkBuildInfo.h"
#include "Platform/Bundle/Bundle.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    const char* name;
    std::optional<QVariantMap> dictionary;
    std::optional<QString> expected;
};

class InfosLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(InfosLookupTest, AnswersOnlyTextEntries) {
    const Infos infos{GetParam().dictionary};
    EXPECT_EQ(infos.string(InfoPlistKey::bundleVersion), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InfosLookupTest,
    testing::Values(LookupCase{"no dictionary", std::nullopt, std::nullopt},
                    LookupCase{"absent", QVariantMap{{"CFBundleName", "Penmark"}}, std::nullopt},
                    LookupCase{"numeric build", QVariantMap{{"CFBundleVersion", quint64(123)}}, std::nullopt},
                    LookupCase{"data", QVariantMap{{"CFBundleVersion", QByteArray("123")}}, std::nullopt},
                    LookupCase{"text", QVariantMap{{"CFBundleVersion", "123"}}, QString("123")},
                    LookupCase{"empty text", QVariantMap{{"CFBundleVersion", ""}}, QString("")}));

TEST(InfosTest, EmptySupportAddressCountsAsPresent) {
    const Infos infos{QVariantMap{{"SupportEmail", QString()}}};
    ASSERT_TRUE(infos.string(InfoPlistKey::supportEmail).has_value());
    EXPECT_TRUE(infos.string(InfoPlistKey::supportEmail)->isEmpty());
}

TEST(BundleTest, TheProgramsListCarriesTheBuildsConstantsAsText) {
    const Infos infos = Bundle::main().infos();
    ASSERT_TRUE(infos.dictionary.has_value());
    for (const InfoPlistKey* key :
         {&InfoPlistKey::bundleExecutable, &InfoPlistKey::bundleName, &InfoPlistKey::bundleVersion,
          &InfoPlistKey::shortVersionString, &InfoPlistKey::supportEmail, &InfoPlistKey::supportURL,
          &InfoPlistKey::updateChannelURLRelease, &InfoPlistKey::updateChannelURLBeta}) {
        ASSERT_TRUE(infos.string(*key).has_value()) << key->rawValue.toStdString();
        EXPECT_FALSE(infos.string(*key)->isEmpty()) << key->rawValue.toStdString();
    }
    EXPECT_TRUE(infos.string(InfoPlistKey::supportEmail)->contains(u'@'));
    EXPECT_EQ(infos.string(InfoPlistKey::shortVersionString), QString::fromUtf8(PenmarkBuildInfo::version));
}

} // namespace
