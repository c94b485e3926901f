#include "engine/platform/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

namespace engine {

double FrameTimes::meanMilliseconds() const {
  if (samples_.empty()) return 0.0;
  return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size()) *
         1000.0;
}

double FrameTimes::percentile95Milliseconds() const {
  if (samples_.empty()) return 0.0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())));
  return sorted[std::max<std::size_t>(rank, 1) - 1] * 1000.0;
}

std::string FrameTimes::Summary() const {
  return fmt::format("frame time: mean {:.2f} ms, 95th percentile {:.2f} ms over {} frames",
                     meanMilliseconds(), percentile95Milliseconds(), count());
}

}  // namespace engine
