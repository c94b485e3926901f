/*
 * Keeps a histogram of frame lengths beside a running count and sum: the mean comes from the sum,
 * the percentile from walking the buckets from the shortest up.
 */
#include "engine/platform/FrameTimes.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

void FrameTimes::Add(double seconds) {
  // A negative length counts as 0, as it could not be converted to an index.
  const double ms = std::max(0.0, seconds * 1000.0);
  // 16.67 ms falls in bucket 333; anything from 500 ms up shares the last, 10000.
  const auto index = std::min(static_cast<std::size_t>(ms / bucketMilliseconds), buckets);
  Bucket& bucket = buckets_[index];
  ++bucket.frames;
  bucket.longest = std::max(bucket.longest, ms);
  ++count_;
  sumMilliseconds_ += ms;
}

double FrameTimes::meanMilliseconds() const {
  return count_ == 0 ? 0.0 : sumMilliseconds_ / static_cast<double>(count_);
}

double FrameTimes::percentile95Milliseconds() const {
  if (count_ == 0) return 0.0;
  // With 30 frames, 28.5 rounds up to the 29th shortest.
  const auto rank = std::max<std::uint64_t>(
      static_cast<std::uint64_t>(std::ceil(0.95 * static_cast<double>(count_))), 1);
  std::uint64_t seen = 0;
  for (const Bucket& bucket : buckets_) {
    seen += bucket.frames;
    if (seen >= rank) return bucket.longest;
  }
  return buckets_.back().longest;
}

std::string FrameTimes::Summary() const {
  return fmt::format("frame time: mean {:.2f} ms, 95th percentile {:.2f} ms over {} frames",
                     meanMilliseconds(), percentile95Milliseconds(), count());
}

}  // namespace engine
