#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Object/SkipPrice.h"

// The presents' prices are the job formula with 40 or 240 gems over 120 or 720 minutes; in single
// precision that is exactly the rates 41/120 and 241/720 the gift list was built with.
TEST(SkipPrice, PresentPricesMatchTheirSinglePrecisionRates) {
    const struct {
        int fullPrice;
        int minutes;
        float rate;
    } presents[] = {{40, 120, 0.34166667f}, {240, 720, 0.33472222f}};
    for (const auto& p : presents) {
        for (int left = -2; left <= p.minutes + 2; ++left) {
            int expected = std::min(std::max(static_cast<int>(static_cast<float>(left) * p.rate), 1), p.fullPrice);
            ASSERT_EQ(getSkipGemPrice(left, p.fullPrice, p.minutes), expected) << p.fullPrice << " " << left;
        }
    }
}

TEST(SkipPrice, JobExamples) {
    const struct {
        int left, fullPrice, minutes, price;
    } cases[] = {{60, 5, 60, 5},       {30, 5, 60, 3},        {0, 5, 60, 1},  {1, 1, 1, 1},
                 {100000000, 3, 1, 3}, {-100000000, 3, 1, 1}, {10, 0, 60, 0}, {10, 7, 0, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(getSkipGemPrice(c.left, c.fullPrice, c.minutes), c.price)
            << c.left << " left, full price " << c.fullPrice << " for " << c.minutes << " minutes";
}
