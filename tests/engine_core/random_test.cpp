// Random numbers: the same seed gives the same numbers on every platform (these are what the browser page draws too),
// within their ranges.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Random.h"

TEST(Random, ASeedGivesTheSameNumbersEverywhereWithinTheirRanges) {
    std::mt19937 g(7);
    std::vector<std::size_t> dice;
    for (int i = 0; i < 8; ++i) dice.push_back(engine::random::below(g, 6));
    EXPECT_EQ(dice, (std::vector<std::size_t>{3, 4, 1, 2, 1, 3, 5, 5}));
    std::mt19937 h(7);
    EXPECT_NEAR(engine::random::unit(h), 0.076308f, 1e-6f);
    EXPECT_NEAR(engine::random::unit(h), 0.227339f, 1e-6f);

    std::mt19937 r(1);
    for (int i = 0; i < 10000; ++i) {
        EXPECT_LT(engine::random::below(r, 3), 3u);
        EXPECT_EQ(engine::random::below(r, 1), 0u);
        const float u = engine::random::unit(r);
        ASSERT_TRUE(u >= 0 && u < 1) << u;
        const float b = engine::random::between(r, -720, 720);
        ASSERT_TRUE(b >= -720 && b < 720) << b;
    }
}
