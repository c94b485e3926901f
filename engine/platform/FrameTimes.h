#pragma once

#include <string>
#include <vector>

namespace engine {

// The real length of each frame of a windowed run, summed up at quit.
class FrameTimes {
 public:
  void Add(double seconds) { samples_.push_back(seconds); }
  int count() const { return static_cast<int>(samples_.size()); }
  // In milliseconds; 0 with no frames.
  double meanMilliseconds() const;
  // The length 95 frames in 100 stay within (nearest rank), in milliseconds; 0 with no frames.
  double percentile95Milliseconds() const;
  // "frame time: mean M ms, 95th percentile P ms over N frames".
  std::string Summary() const;

 private:
  std::vector<double> samples_;
};

}  // namespace engine
