#include "Platform/Input/InputObservation.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A source that writes down which of its registrations were removed.
struct CountingSource {
    InputObservation observe(int id) {
        return lifetime->observe([this, id] { removed.push_back(id); });
    }
    std::vector<int> removed;
    std::optional<InputObservation::Lifetime> lifetime{std::in_place};
};

TEST(InputObservationTest, RemovesItsRegistrationOnceWhenResetDestroyedOrReplaced) {
    CountingSource source;
    {
        InputObservation first = source.observe(1);
        EXPECT_TRUE(first.isActive());
        first.reset();
        first.reset();
        EXPECT_FALSE(first.isActive());
        EXPECT_EQ(source.removed, (std::vector<int>{1}));

        InputObservation second = source.observe(2);
        InputObservation moved(std::move(second));
        EXPECT_FALSE(second.isActive()); // NOLINT(bugprone-use-after-move): a moved-from one holds nothing
        EXPECT_EQ(source.removed, (std::vector<int>{1}));

        moved = source.observe(3); // ends 2, keeps 3
        EXPECT_EQ(source.removed, (std::vector<int>{1, 2}));
    }
    EXPECT_EQ(source.removed, (std::vector<int>{1, 2, 3}));
}

TEST(InputObservationTest, DoesNothingOnceItsSourceIsGone) {
    CountingSource source;
    InputObservation observation = source.observe(1);
    source.lifetime.reset();
    EXPECT_FALSE(observation.isActive());
    observation.reset();
    EXPECT_TRUE(source.removed.empty());

    const InputObservation empty;
    EXPECT_FALSE(empty.isActive());
}

} // namespace
