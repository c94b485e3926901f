#include <gtest/gtest.h>

#include "engine/platform/FrameTimes.h"

namespace {

TEST(FrameTimesTest, MeanAndNearestRankPercentile) {
  engine::FrameTimes none;
  EXPECT_EQ(none.Summary(), "frame time: mean 0.00 ms, 95th percentile 0.00 ms over 0 frames");

  engine::FrameTimes times;
  // Nineteen 10 ms frames and one 50 ms hitch: the hitch is the top 5 %, so the 95th percentile is 10.
  for (int i = 0; i < 19; ++i) times.Add(0.010);
  times.Add(0.050);
  EXPECT_DOUBLE_EQ(times.meanMilliseconds(), 12.0);
  EXPECT_DOUBLE_EQ(times.percentile95Milliseconds(), 10.0);
  // One hitch more reaches into the 95th percentile.
  times.Add(0.050);
  EXPECT_DOUBLE_EQ(times.percentile95Milliseconds(), 50.0);
  EXPECT_EQ(times.Summary(), "frame time: mean 13.81 ms, 95th percentile 50.00 ms over 21 frames");
}

// A percentile stays within a bucket's width (0.05 ms) of the exact one over a night of frames, and frames
// longer than the buckets reach count with their own length.
TEST(FrameTimesTest, ALongRunIsSummedInBucketsAndAStallKeepsItsLength) {
  engine::FrameTimes times;
  // Ten hours at 60 frames a second: 4 frames in 100 of 16.9 ms, the rest of 16 ms.
  const int frames = 10 * 3600 * 60;
  for (int i = 0; i < frames; ++i) times.Add(i % 100 < 4 ? 0.0169 : 0.016);
  EXPECT_EQ(times.count(), frames);
  EXPECT_NEAR(times.meanMilliseconds(), 16.036, 1e-6);
  EXPECT_NEAR(times.percentile95Milliseconds(), 16.0, 0.05);

  engine::FrameTimes stalls;
  for (int i = 0; i < 90; ++i) stalls.Add(0.010);
  for (int i = 0; i < 10; ++i) stalls.Add(2.5);
  EXPECT_DOUBLE_EQ(stalls.percentile95Milliseconds(), 2500.0);
  EXPECT_DOUBLE_EQ(stalls.meanMilliseconds(), 259.0);
}

}  // namespace
