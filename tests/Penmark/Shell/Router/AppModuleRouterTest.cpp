#include "Penmark/Shell/Router/AppModuleRouter.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A module that remembers which of its objects showed its window.
struct CountingModule {
    int made = 0;
    std::vector<int> shownBy;

    AppModuleRouter::OpenerMaker maker() {
        return [this] {
            const int object = ++made;
            return [this, object] {
                shownBy.push_back(object);
            };
        };
    }
};

TEST(AppModuleRouter, MakesEachModuleOnItsFirstRequestAndShowsTheSameOneLater) {
    CountingModule history;
    CountingModule statistics;
    CountingModule preferences;
    int fileMonitoringShown = 0;
    AppModuleRouter router(
        {history.maker(), statistics.maker(), [&] { ++fileMonitoringShown; }, preferences.maker()});
    EXPECT_EQ(history.made + statistics.made + preferences.made, 0);

    router.showHistory();
    router.showHistory();
    router.showStatistics();
    router.showStatistics();
    router.showStatistics();
    router.showPreferences();
    router.showFileMonitoring();
    router.showFileMonitoring();

    EXPECT_EQ(history.made, 1);
    EXPECT_EQ(history.shownBy, (std::vector<int>{1, 1}));
    EXPECT_EQ(statistics.made, 1);
    EXPECT_EQ(statistics.shownBy, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(preferences.shownBy, (std::vector<int>{1}));
    EXPECT_EQ(fileMonitoringShown, 2);
}

TEST(AppModuleRouter, AMissingModuleOpensNothingAndTheOthersStillOpen) {
    CountingModule statistics;
    AppModuleRouter router({{}, statistics.maker(), {}, [] {
                                return AppModuleRouter::Opener{};
                            }});

    router.showHistory();
    router.showFileMonitoring();
    router.showPreferences();
    router.showStatistics();

    EXPECT_EQ(statistics.shownBy, (std::vector<int>{1}));
}

// The context menu and the digest hold the router as its interface.
TEST(AppModuleRouter, IsTheRouterTheMenuKnows) {
    CountingModule history;
    std::shared_ptr<PMKRoutesModules> router =
        std::make_shared<AppModuleRouter>(AppModuleRouter::Modules{history.maker(), {}, {}, {}});
    router->showHistory();
    EXPECT_EQ(history.shownBy.size(), 1u);
}

} // namespace
