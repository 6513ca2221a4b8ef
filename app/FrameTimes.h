#pragma once
// Frame times kept for a summary at the end of a run: the median and the 95th percentile a
// player feels as smoothness and stutter. Times go into fixed bins of 0.05 ms up to one
// second (longer ones count as one second), made up front, so keeping a frame's time
// allocates nothing however long the run.
//
// Usage:
//   FrameTimes times;
//   times.Add(16.9);                        // milliseconds, once a frame
//   const double p95 = times.Percentile(0.95);

#include <cstdint>
#include <vector>

namespace gw {

class FrameTimes {
  public:
    static constexpr double kBinMs = 0.05;
    static constexpr double kLongestMs = 1000.0;

    FrameTimes();
    void Add(double milliseconds);
    int64_t Count() const { return count_; }
    // The time below which the share `p` (0 to 1) of the frames fall, to a bin's width;
    // 0 before any frame.
    double Percentile(double p) const;
    double Mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
    double Max() const { return max_; }

  private:
    std::vector<uint32_t> bins_;
    int64_t count_ = 0;
    double sum_ = 0.0;
    double max_ = 0.0;
};

}  // namespace gw
