/*
 * Files each time under a bucket by its logarithm, and finds a percentile by adding up the counts
 * from the shortest times.
 */
#include "app/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace {
const double kLogGrowth = std::log(FrameTimeHistogram::kGrowth);
}

void FrameTimeHistogram::Add(double ms) {
    int bucket = 0;
    // Limited before the cast, as an infinite time would not fit an int. 1 ms gives ln(1000) /
    // ln(1.01) = 694.2, so bucket 694.
    if (ms > kMinMs) bucket = static_cast<int>(std::min(std::log(ms / kMinMs) / kLogGrowth, double{kBuckets - 1}));
    ++counts_[static_cast<size_t>(bucket)];
    ++count_;
}

double FrameTimeHistogram::Percentile(double fraction) const {
    if (count_ == 0) return 0;
    // Ranks start at 0: fraction 0.5 of 4 frames is rank 2, the third shortest. Fraction 1 is held
    // to the last frame.
    const int64_t rank = std::min(count_ - 1, static_cast<int64_t>(fraction * static_cast<double>(count_)));
    int64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += counts_[static_cast<size_t>(b)];
        if (seen > rank) return std::min(kMaxMs, kMinMs * std::exp((b + 0.5) * kLogGrowth));
    }
    return kMaxMs;
}
