#include "Platform/StateStore/Store.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Counter {
    int value = 0;
    int other = 0;
    bool operator==(const Counter&) const = default;
};
enum class Act { increment, touchOther, incrementTwice };

Counter reduce(const Act& action, const Counter& state) {
    Counter next = state;
    if (action == Act::increment) {
        ++next.value;
    }
    if (action == Act::touchOther) {
        ++next.other;
    }
    return next;
}

using CounterStore = Store<Counter, Act>;

TEST(StoreTest, SubscribingDeliversAtOnceAndSkipRepeatsFiltersUnchangedSubstates) {
    CounterStore store(reduce, {});
    std::vector<int> seen;
    auto token = store.subscribe<int>([](const Counter& c) { return c.value; },
                                      [&](const int& v) { seen.push_back(v); });
    store.dispatch(Act::touchOther);
    store.dispatch(Act::increment);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));

    token.cancel();
    store.dispatch(Act::increment);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(store.state().value, 2);
}

TEST(StoreTest, SkipPredicateSeesPreviousAndNewSubstate) {
    CounterStore store(reduce, {});
    std::vector<std::pair<int, int>> asked;
    int delivered = 0;
    auto token = store.subscribe<int>([](const Counter& c) { return c.value; },
                                      [&](const int& old, const int& next) {
                                          asked.emplace_back(old, next);
                                          return next % 2 == 1; // odd values are skipped
                                      },
                                      [&](const int&) { ++delivered; });
    store.dispatch(Act::increment);
    store.dispatch(Act::increment);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(delivered, 2); // the first delivery and 2
}

TEST(StoreTest, MiddlewareRunsInOrderAroundTheReducerAndMayDispatchAgain) {
    std::vector<std::string> log;
    CounterStore::Middleware outer = [&](CounterStore::Dispatch dispatch, CounterStore::Dispatch next) {
        return [&log, dispatch, next](const Act& action) {
            log.push_back("outer");
            if (action == Act::incrementTwice) {
                dispatch(Act::increment);
                dispatch(Act::increment);
                return;
            }
            next(action);
        };
    };
    CounterStore::Middleware inner = [&](CounterStore::Dispatch, CounterStore::Dispatch next) {
        return [&log, next](const Act& action) {
            log.push_back("inner");
            next(action);
        };
    };
    CounterStore store(reduce, {}, {outer, inner});
    store.dispatch(Act::incrementTwice);
    EXPECT_EQ(store.state().value, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "outer", "inner", "outer", "inner"}));
}

TEST(StoreTest, NestedDispatchFinishesFirstAndNoSubscriberGetsAStaleValueAfterwards) {
    CounterStore store(reduce, {});
    std::vector<int> first;
    std::vector<int> second;
    auto a = store.subscribe<int>([](const Counter& c) { return c.value; },
                                  [&](const int& v) {
                                      first.push_back(v);
                                      if (v == 1) {
                                          store.dispatch(Act::increment);
                                      }
                                  });
    auto b = store.subscribe<int>([](const Counter& c) { return c.value; },
                                  [&](const int& v) { second.push_back(v); });
    store.dispatch(Act::increment);
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(second, (std::vector<int>{0, 2})); // never 1 after 2
}

TEST(StoreTest, ASubscriberCancelledDuringADeliveryIsNotToldAgain) {
    CounterStore store(reduce, {});
    StoreSubscription later;
    int laterCalls = 0;
    auto first = store.subscribe<int>([](const Counter& c) { return c.value; },
                                      [&](const int& v) {
                                          if (v == 1) {
                                              later.cancel();
                                          }
                                      });
    later = store.subscribe<int>([](const Counter& c) { return c.value; }, [&](const int&) { ++laterCalls; });
    store.dispatch(Act::increment);
    EXPECT_EQ(laterCalls, 1);
}

TEST(StoreTest, TokensMayOutliveTheStore) {
    StoreSubscription token;
    {
        CounterStore store(reduce, {});
        token = store.subscribe<int>([](const Counter& c) { return c.value; }, [](const int&) {});
        EXPECT_TRUE(token.isActive());
    }
    // Cancelled after the store ended, once or twice: nothing to reach, and the token says it is over.
    token.cancel();
    EXPECT_FALSE(token.isActive());
    token.cancel();
    EXPECT_FALSE(token.isActive());
}

TEST(StoreDeathTest, AReducerThatDispatchesStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CounterStore* self = nullptr;
    CounterStore store(
        [&](const Act& action, const Counter& state) {
            if (action == Act::increment) {
                self->dispatch(Act::touchOther);
            }
            return state;
        },
        {});
    self = &store;
    EXPECT_DEATH(store.dispatch(Act::increment), "");
}

} // namespace
