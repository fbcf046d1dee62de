// Frame times in a fixed number of logarithmic buckets, so that the median
// and the 99th percentile of a run of any length take the same memory.
//
//   FrameTimeHistogram frames;
//   frames.Add(0.42);                 // milliseconds
//   double median = frames.Percentile(0.5);
//
// Buckets grow by 1 % from 1 microsecond to 100 seconds; a percentile is
// the middle of its bucket, within 0.5 % of the exact value. Times outside
// that range count in the first or the last bucket.
#pragma once

#include <array>
#include <cstdint>

class FrameTimeHistogram {
public:
    static constexpr double kMinMs = 1e-3;
    static constexpr double kMaxMs = 1e5;
    static constexpr double kGrowth = 1.01;  // upper edge / lower edge of a bucket
    static constexpr int kBuckets = 1852;    // ln(kMaxMs / kMinMs) / ln(kGrowth), rounded up

    void Add(double ms);
    // The value below which `fraction` of the frames lie (the frame of rank
    // fraction * count); 0 when there are none.
    double Percentile(double fraction) const;
    int64_t count() const { return count_; }

private:
    std::array<int64_t, kBuckets> counts_{};
    int64_t count_ = 0;
};
