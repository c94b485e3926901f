#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// The real length of each frame of a windowed run, summed up at quit. The frames are counted in buckets
// 0.05 ms wide up to half a second (longer ones in a last bucket), each keeping its longest frame, so a
// run of any length takes the same room: a percentile is exact to the bucket's width.
class FrameTimes {
 public:
  void Add(double seconds);
  int count() const { return static_cast<int>(count_); }
  // In milliseconds; 0 with no frames.
  double meanMilliseconds() const;
  // The length 95 frames in 100 stay within (nearest rank), in milliseconds; 0 with no frames.
  double percentile95Milliseconds() const;
  // "frame time: mean M ms, 95th percentile P ms over N frames".
  std::string Summary() const;

 private:
  static constexpr double bucketMilliseconds = 0.05;
  static constexpr std::size_t buckets = 10000;
  struct Bucket {
    std::uint32_t frames = 0;
    double longest = 0.0;  // ms
  };
  std::array<Bucket, buckets + 1> buckets_{};
  std::uint64_t count_ = 0;
  double sumMilliseconds_ = 0.0;
};

}  // namespace engine
