#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace gw {

FrameTimes::FrameTimes() : bins_(static_cast<size_t>(kLongestMs / kBinMs) + 1, 0u) {}

void FrameTimes::Add(double milliseconds) {
    if (!(milliseconds >= 0.0)) {
        milliseconds = 0.0;  // a clock that stepped back (or NaN) is no frame time
    }
    const double kept = std::min(milliseconds, kLongestMs);
    const auto bin = std::min(static_cast<size_t>(kept / kBinMs), bins_.size() - 1);
    ++bins_[bin];
    ++count_;
    sum_ += kept;
    max_ = std::max(max_, kept);
}

double FrameTimes::Percentile(double p) const {
    if (count_ == 0) {
        return 0.0;
    }
    // The smallest time with at least the share p of the frames at or below it: the
    // frame at rank ceil(p * count), counted from the shortest.
    const auto rank = std::max<int64_t>(
        1, static_cast<int64_t>(
               std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(count_) - 1e-9)));
    int64_t seen = 0;
    for (size_t bin = 0; bin < bins_.size(); ++bin) {
        seen += bins_[bin];
        if (seen >= rank) {
            // The bin's middle; never past the longest frame seen.
            return std::min((static_cast<double>(bin) + 0.5) * kBinMs, max_);
        }
    }
    return max_;
}

}  // namespace gw
