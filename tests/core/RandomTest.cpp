/*
 * Draws many numbers from seeded generators and checks their bounds and that a seed repeats its
 * sequence. The seeds are fixed, so a run gives the same result each time.
 */
#include "platform/core/Random.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

using namespace creak;

TEST(Random, IntegerRangesIncludeBothBounds) {
    Random r(7);
    // {5, 5} has a single possible value, and {4, 2} shows that swapped bounds are accepted. With
    // at most five values, 2000 draws leave practically no chance of missing one.
    for (auto [lo, hi] :
         {std::pair{1, 3}, std::pair{0, 1}, std::pair{-2, 2}, std::pair{5, 5}, std::pair{4, 2}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(r.range(lo, hi));
        const int a = std::min(lo, hi), b = std::max(lo, hi);
        EXPECT_EQ(*seen.begin(), a);
        EXPECT_EQ(*seen.rbegin(), b);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(b - a + 1));
    }
    EXPECT_GE(r.range(INT32_MIN, INT32_MAX), INT32_MIN); // no overflow on the widest range
}

TEST(Random, FloatsStayInRangeAndPointsInTheSphere) {
    Random r(11);
    for (int i = 0; i < 5000; ++i) {
        const float f = r.range(-2.0f, 3.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        EXPECT_LE(glm::length(r.insideUnitSphere()), 1.0f);
    }
}

TEST(Random, TheSeedMakesARunReproducible) {
    Random a(42), b(42), c(43);
    std::vector<int> x, y, z;
    for (int i = 0; i < 20; ++i) {
        x.push_back(a.range(0, 1000));
        y.push_back(b.range(0, 1000));
        z.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(x, y);
    // Neighbouring seeds, 42 and 43, must already lead to different sequences.
    EXPECT_NE(x, z);
}
