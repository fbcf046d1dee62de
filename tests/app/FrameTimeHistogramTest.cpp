/*
 * Feeds FrameTimeHistogram the same samples as a plain list and compares its percentiles with
 * those picked from the list. A second test covers what has no exact counterpart: an empty
 * histogram, and times below, above or outside the number range. The random generator has a fixed
 * seed, so each run of the test sees the same samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "app/FrameTimeHistogram.h"

namespace {

// Takes the list by value because nth_element reorders it. The rank is fraction times size, cut to
// the last index: 0.99 of 20000 values is index 19800. The list must not be empty, or size() - 1
// wraps around.
double Exact(std::vector<double> values, double fraction) {
    const size_t k = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
    return values[k];
}

// The median and the 99th percentile are those of the exact sorted list to
// within half a bucket, for the shapes frame times take.
TEST(FrameTimeHistogramTest, PercentilesMatchTheExactOnesWithinHalfABucket) {
    std::mt19937_64 random(7);
    struct Shape {
        const char* name;
        std::function<double()> draw;
    };
    std::lognormal_distribution<double> typical(std::log(0.4), 0.5);
    std::uniform_real_distribution<double> flat(0.01, 20);
    std::exponential_distribution<double> tail(0.5);
    const Shape shapes[] = {
        {"log-normal around 0.4 ms", [&] { return typical(random); }},
        {"flat 0.01 to 20 ms", [&] { return flat(random); }},
        {"mostly fast, a few stalls", [&] { return random() % 100 == 0 ? 40 + tail(random) : 0.2 + tail(random) / 10; }},
        {"one value", [] { return 1.5; }},
    };
    for (const Shape& shape : shapes) {
        FrameTimeHistogram histogram;
        std::vector<double> values;
        for (int i = 0; i < 20000; ++i) {
            values.push_back(shape.draw());
            histogram.Add(values.back());
        }
        EXPECT_EQ(histogram.count(), 20000);
        for (double fraction : {0.5, 0.99}) {
            const double exact = Exact(values, fraction);
            // The margin is relative, 0.6 percent of the exact value: 0.009 ms at 1.5 ms.
            EXPECT_NEAR(histogram.Percentile(fraction), exact, exact * 0.006) << shape.name << " at " << fraction;
        }
    }
}

TEST(FrameTimeHistogramTest, EmptyAndOutOfRangeTimesStayInBounds) {
    FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0);
    for (double ms : {0.0, -1.0, std::nan(""), 1e-9})
        histogram.Add(ms);
    EXPECT_LE(histogram.Percentile(0.5), FrameTimeHistogram::kMinMs * 1.01);
    // Ten of the 14 samples are now huge, so the 99th percentile must fall among them and be held
    // at the upper bound.
    for (int i = 0; i < 10; ++i) histogram.Add(1e12);
    EXPECT_LE(histogram.Percentile(0.99), FrameTimeHistogram::kMaxMs);
    EXPECT_GE(histogram.Percentile(0.99), FrameTimeHistogram::kMaxMs / 1.01);
}

}  // namespace
